#pragma once

#include <exception>

#include <QByteArray>
#include <QString>
#include <QVariant>

// A till operation's refusal: a code ("shift_not_open", "pin_too_short" ...) with an
// optional detail such as a limit, shown through its text form. The screens translate its
// message key with the detail as the one argument.
class PosFailure : public std::exception {
 public:
  explicit PosFailure(QString code, QVariant detail = {})
      : code_(std::move(code)), detail_(std::move(detail)), what_(messageKey().toUtf8()) {}

  const QString& code() const { return code_; }
  // Null when there is none.
  const QVariant& detail() const { return detail_; }
  QString messageKey() const { return QStringLiteral("pos_err_") + code_; }

  // The message key, for the log.
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString code_;
  QVariant detail_;
  QByteArray what_;
};
