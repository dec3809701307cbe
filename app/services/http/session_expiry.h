#pragma once

#include <optional>

#include <QObject>
#include <QString>

// Hears from the REST client that the backend refused the signed-in session's
// credentials (401): the sign-in has expired or was revoked. That is not being offline:
// cached reads still answer, but the user must sign in again to send anything. A
// session is reported once, so the user is told once however many requests fail; a new
// sign-in brings a new token and with it a new report. Owned by the composition root;
// the root view listens.
class SessionExpiry final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // A request sent with `sentToken` (empty when it had none) was refused with 401. An
  // answer that comes after the session's token changed is about an earlier session and
  // is ignored.
  void report(const QString& sentToken);
  // Whether the present token has been refused.
  bool hasExpired() const;

 signals:
  void expired();

 private:
  std::optional<QString> refusedToken_;
};
