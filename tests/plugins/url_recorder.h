#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Stands in for the system's handler of one URL scheme and keeps what it was given.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(QString scheme);
  ~UrlRecorder() override;

  const QList<QUrl>& received() const { return received_; }

 public slots:
  void open(const QUrl& url);

 private:
  QString scheme_;
  QList<QUrl> received_;
};
