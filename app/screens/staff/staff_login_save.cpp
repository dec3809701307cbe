/*
 * Sends a staff login to the server and reduces the answers to one Outcome. A new login takes a
 * single post. An edit takes a put of the record and, when a password was typed, a second put for
 * it; a failed first request ends the run before the second.
 */
#include "screens/staff/staff_login_save.h"

#include "l10n/localizer.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/http/server_message.h"

namespace {


}  // namespace

// The form, texts and owner id are taken by value so that they live in the coroutine across its
// waits; `api` is a reference and must outlive them.
QCoro::Task<StaffLoginSave::Outcome> StaffLoginSave::run(ApiService& api, StaffForm form, StaffForm::Texts texts,
                                                         std::optional<QString> ownerId) {
  const nlohmann::ordered_json record = form.writtenForm(texts, ownerId);
  if (!form.isEdit()) {
    QCoro::Task<ApiResult> creating = api.post(StaffLoginSave::kUsersPath, record);
    const ApiResult created = co_await creating;
    co_return created.ok() ? Outcome{true} : Outcome{false, messageOf(created.error())};
  }
  const QString path = ApiUrl::item(StaffLoginSave::kUsersPath, form.id());
  QCoro::Task<ApiResult> updating = api.put(path, record);
  const ApiResult updated = co_await updating;
  if (!updated.ok()) {
    co_return Outcome{false, messageOf(updated.error())};
  }
  // The record of an edit carries no password, so a typed one needs its own request. One that is
  // blank after trimming ends the run here as saved.
  const QString password = texts.password.trimmed();
  if (password.isEmpty()) {
    co_return Outcome{true};
  }
  QCoro::Task<ApiResult> changing =
      api.put(path + QStringLiteral("/password"), nlohmann::ordered_json{{"password", password.toStdString()}});
  const ApiResult changed = co_await changing;
  co_return changed.ok() ? Outcome{true} : Outcome{false, messageOf(changed.error())};
}

QString StaffLoginSave::messageOf(const ApiError& error) {
  // Without an answer there is no server's word to show, only that nothing was saved.
  if (error.kind != ApiError::Kind::Http) {
    return l10n::text("staff_needs_connection");
  }
  const QString message = serverMessage(error);
  // Either spelling of the code gives the same translated text; other server messages are returned
  // unchanged.
  if (message.contains(QStringLiteral("email-already-exists")) || message.contains(QStringLiteral("EMAIL_EXISTS"))) {
    return l10n::text("email_already_registered");
  }
  return message;
}
