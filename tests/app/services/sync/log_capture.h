#pragma once

#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Collects the lines the code under test logs while it exists, and still passes them on.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const QStringList& lines() const { return lines_; }
  bool contains(const QString& line) const { return lines_.contains(line); }
  // Whether any line holds `text`.
  bool mentions(const QString& text) const;

 private:
  static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

  QStringList lines_;
  QtMessageHandler previous_;
};
