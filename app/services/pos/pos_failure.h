#pragma once

#include <exception>

#include <QByteArray>
#include <QString>
#include <QVariant>

// A till operation's refusal: a short code ("no_open_shift", "cash_out_above_limit" ...)
// with an optional argument such as a limit or the server's answer. Screens show it as
// the translation of its message key, with the argument's text as the one placeholder.
class PosFailure : public std::exception {
 public:
  explicit PosFailure(QString code, QVariant arg = {})
      : code_(std::move(code)), arg_(std::move(arg)), what_(("PosFailure(" + code_ + ")").toUtf8()) {}

  const QString& code() const { return code_; }
  // Null when there is none.
  const QVariant& arg() const { return arg_; }
  QString messageKey() const { return QStringLiteral("pos_err_") + code_; }

  // "PosFailure(<code>)", for the log.
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString code_;
  QVariant arg_;
  QByteArray what_;
};
