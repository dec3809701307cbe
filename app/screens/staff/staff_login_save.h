#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/staff/staff_form.h"

class ApiService;
struct ApiError;

// Sends what the staff form holds: a new login in one request with its password; an edit
// as its record, then its new password when one was typed. None of these requests waits
// in the outbox, so each is done or reported as failed now, and the flow runs to its end
// whether or not the form is still open.
class StaffLoginSave {
 public:
  // Where staff logins live on the backend.
  inline static const QString kUsersPath = QStringLiteral("/api/users");

  struct Outcome {
    bool saved = false;
    // Why nothing (or not everything) was saved, in the user's language.
    QString message{};
  };

  static QCoro::Task<Outcome> run(ApiService& api, StaffForm form, StaffForm::Texts texts,
                                  std::optional<QString> ownerId);

  // What a failed staff request says to the user: "email_already_registered" for a taken
  // e-mail, the connection sentence when no answer came, else the server's message.
  static QString messageOf(const ApiError& error);
};
