/*
 * Talks to the WhatsApp gateway over HTTP and turns its answers into plain results. An operation
 * builds a path, awaits request(), which sends it under that operation's time limit, and checks
 * the ApiResult, mostly through the helpers in the unnamed namespace, which log a failure and
 * yield an empty or false answer. Templates move both ways: saving writes the local text first and
 * then posts a copy, while fetching overwrites local texts with the gateway's. The coroutines take
 * their arguments by value, because a reference could dangle once the caller goes on during a
 * co_await.
 */
#include "services/whatsapp/whatsapp_service.h"

#include <utility>

#include <QUrl>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_url.h"
#include "services/http/json_http_client.h"
#include "services/whatsapp/whatsapp_gateway_url.h"

namespace {

using Json = nlohmann::ordered_json;

void logFailure(const char* operation, const QString& why) {
  qWarning("%s", qUtf8Printable(QStringLiteral("WhatsApp %1 failed: %2").arg(QLatin1String(operation), why)));
}

// Callers also bring ok results whose status is not 200: a 204 is logged as "HTTP 204".
QString describe(const ApiResult& result) {
  return result.ok() ? QStringLiteral("HTTP %1").arg(result.value().status) : result.error().message;
}

// The body of a 200 answer; anything else is logged as the operation's failure.
std::optional<Json> okBody(const char* operation, const ApiResult& result) {
  if (!result.ok() || result.value().status != 200) {
    logFailure(operation, describe(result));
    return std::nullopt;
  }
  // Callers look members up by name, so an array or a bare text is refused here for all of them.
  if (!result.value().body.is_object()) {
    logFailure(operation, QStringLiteral("the answer is not a JSON object"));
    return std::nullopt;
  }
  return result.value().body;
}

// An empty string still counts as an answer; a member that is not text gives nullopt.
std::optional<QString> textMember(const char* operation, const ApiResult& result, const char* name) {
  const std::optional<Json> body = okBody(operation, result);
  if (!body) {
    return std::nullopt;
  }
  const Json& value = json_values::member(*body, name);
  if (!value.is_string()) {
    logFailure(operation, QStringLiteral("the answer has no \"%1\" text").arg(QLatin1String(name)));
    return std::nullopt;
  }
  return QString::fromStdString(value.get<std::string>());
}

// The type check comes first because get<bool>() throws on anything but a boolean; 1 and "true"
// therefore count as false.
bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// For operations that need only the status: the body is not looked at, so a 200 without a JSON
// object still succeeds.
bool answeredOk(const char* operation, const ApiResult& result) {
  if (result.ok() && result.value().status == 200) {
    return true;
  }
  logFailure(operation, describe(result));
  return false;
}

// Compares with the ASCII digits because QChar::isDigit() would also let other scripts' digits
// into the number. "+92 300-12" gives "9230012".
QString onlyDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits += c;
    }
  }
  return digits;
}

}  // namespace

WhatsAppService::WhatsAppService() : WhatsAppService(TimeLimits{}) {}

// The client gets absolute URLs only: the gateway's base is read again for each request.
WhatsAppService::WhatsAppService(TimeLimits limits)
    : limits_(limits), http_(std::make_shared<JsonHttpClient>(QUrl())) {}

WhatsAppService::~WhatsAppService() = default;

QCoro::Task<WhatsAppService::Json> WhatsAppService::getStatus(QString shopId) {
  const ApiResult result =
      co_await request("GET", shopPath("/api/whatsapp/status", shopId), std::nullopt, limits_.status);
  std::optional<Json> status = okBody("getStatus", result);
  // The fallback holds the two members that isLinkedForSending() reads, with values for which it
  // answers false.
  co_return status ? std::move(*status) : Json{{"status", "DISCONNECTED"}, {"is_active", false}};
}

bool WhatsAppService::isLinkedForSending(const Json& status) {
  const Json& state = json_values::member(status, "status");
  // Either sign is enough: "CONNECTED" counts even when is_active is false. The comparison is
  // exact, so "connected" does not match.
  return isTrue(json_values::member(status, "is_active")) || state == "CONNECTED" || state == "RESTORED";
}

QCoro::Task<bool> WhatsAppService::sendMessage(QString message, QString phoneNumber, QString shopId) {
  const Json body{{"shop_id", shopId.toStdString()},
                  {"phone_number", phoneNumber.toStdString()},
                  {"message", message.toStdString()}};
  const ApiResult result = co_await request("POST", QStringLiteral("/api/whatsapp/send"), body, limits_.send);
  const std::optional<Json> answer = okBody("sendMessage", result);
  if (!answer) {
    co_return false;
  }
  // A 200 alone is not enough; the body must also hold "success" as a JSON true.
  if (!isTrue(json_values::member(*answer, "success"))) {
    logFailure("sendMessage", QStringLiteral("the gateway did not confirm the sending"));
    co_return false;
  }
  co_return true;
}

QCoro::Task<> WhatsAppService::fetchCloudTemplates(QString shopId) {
  const ApiResult result =
      co_await request("GET", shopPath("/api/whatsapp/templates", shopId), std::nullopt, limits_.fetchTemplates);
  const std::optional<Json> answer = okBody("fetchCloudTemplates", result);
  if (!answer || !isTrue(json_values::member(*answer, "success"))) {
    co_return;
  }
  const Json& templates = json_values::member(*answer, "templates");
  for (const Template kind : WhatsappTemplateStore::kAll) {
    const Json& text = json_values::member(templates, WhatsappTemplateStore::gatewayName(kind).toUtf8().constData());
    // A null leaves the local text as it is. saveCloudTemplate() itself posts nulls for the kinds
    // it is not saving.
    if (text.is_null()) {
      continue;
    }
    // Ends the whole copy: kinds earlier in kAll have been handled by now, and later ones keep
    // their local text.
    if (!text.is_string()) {
      logFailure("fetchCloudTemplates",
                 QStringLiteral("the %1 template is not text").arg(WhatsappTemplateStore::gatewayName(kind)));
      co_return;
    }
    WhatsappTemplateStore::store(kind, QString::fromStdString(text.get<std::string>()));
  }
}

bool WhatsAppService::saveTemplate(Template kind, const QString& shopId, const QString& text) {
  if (!WhatsappTemplateStore::store(kind, text)) {
    return false;
  }
  if (!shopId.isEmpty()) {
    // Runs on by itself; the save does not wait for the gateway.
    static_cast<void>(saveCloudTemplate(shopId, kind, text));
  }
  return true;
}

QCoro::Task<> WhatsAppService::saveCloudTemplate(QString shopId, Template kind, QString text) {
  // The body names every kind but has text only for the one being saved. Saving OrderReady sends
  // "ready" with its text, and "receipt", "completion", "repair" and "checkup" as null.
  Json body = Json::object();
  for (const Template each : WhatsappTemplateStore::kAll) {
    body[WhatsappTemplateStore::gatewayName(each).toStdString()] = each == kind ? Json(text.toStdString()) : Json();
  }
  const ApiResult result =
      co_await request("POST", shopPath("/api/whatsapp/templates", shopId), body, limits_.saveTemplate);
  static_cast<void>(answeredOk("saveCloudTemplate", result));
}

QCoro::Task<std::optional<QString>> WhatsAppService::getQRCode(QString shopId) {
  const ApiResult result = co_await request("POST", shopPath("/api/whatsapp/qr", shopId), std::nullopt, limits_.qrCode);
  co_return textMember("getQRCode", result, "qr_code");
}

QCoro::Task<std::optional<QString>> WhatsAppService::getPairingCode(QString shopId, QString phoneNumber) {
  const Json body{{"phone_number", phoneNumber.toStdString()}};
  const ApiResult result = co_await request("POST", shopPath("/api/whatsapp/pair", shopId), body, limits_.pairingCode);
  co_return textMember("getPairingCode", result, "pairing_code");
}

QCoro::Task<bool> WhatsAppService::disconnect(QString shopId) {
  const ApiResult result =
      co_await request("POST", shopPath("/api/whatsapp/disconnect", shopId), std::nullopt, limits_.disconnect);
  co_return answeredOk("disconnect", result);
}

QCoro::Task<bool> WhatsAppService::wipeSessions(QString shopId) {
  // Done before the request, so that a gateway that fails or times out does not keep the templates
  // here. The endpoint is the one disconnect() uses; this step and the time limit set the two
  // apart.
  WhatsappTemplateStore::forgetSessionTemplates();
  const ApiResult result =
      co_await request("POST", shopPath("/api/whatsapp/disconnect", shopId), std::nullopt, limits_.wipe);
  co_return answeredOk("wipeSessions", result);
}

QCoro::Task<WhatsAppService::Json> WhatsAppService::triggerCheckupReminders(QString shopId) {
  const ApiResult result = co_await request("POST", shopPath("/api/whatsapp/send-checkup-reminders", shopId),
                                            std::nullopt, limits_.checkupReminders);
  // Checked here and not through okBody(), because the reason has to go into the returned object
  // as well as the log.
  if (result.ok() && result.value().status == 200 && result.value().body.is_object()) {
    co_return result.value().body;
  }
  QString why;
  if (result.ok()) {
    why = QStringLiteral("HTTP %1").arg(result.value().status);
  } else if (result.error().kind == ApiError::Kind::Http && result.error().status) {
    why = QStringLiteral("HTTP %1").arg(*result.error().status);
  } else if (result.error().kind == ApiError::Kind::Timeout) {
    // Dividing by 1000.0 keeps fractions of a second: 30000 ms reads "30 s" and 2500 ms reads "2.5
    // s".
    why = QStringLiteral("No answer within %1 s").arg(limits_.checkupReminders.count() / 1000.0);
  } else {
    why = result.error().message;
  }
  logFailure("triggerCheckupReminders", why);
  co_return Json{{"success", false}, {"message", why.toStdString()}};
}

void WhatsAppService::updateGatewayLinkedLocal(bool linked) {
  SettingsStore::instance().set(keys::whatsappGatewayConnected, linked);
}

// Strips the number to digits, then decides whether it is national or already international. With
// code 92, both "0300 1234567" and "3001234567" become "923001234567".
QString WhatsAppService::normalizePhoneNumber(const QString& phone, const QString& countryCode) {
  QString code = onlyDigits(countryCode);
  if (code.isEmpty()) {
    code = QStringLiteral("92");
  }
  QString number = phone.trimmed();
  // The international prefix has to go before the test for a leading zero. Otherwise "0092 300
  // 1234567" would pass for a national number, lose one zero and get the code put in front of the
  // rest.
  if (number.startsWith(QLatin1Char('+'))) {
    number.remove(0, 1);
  } else if (number.startsWith(QLatin1String("00"))) {
    number.remove(0, 2);
  }
  const QString digits = onlyDigits(number);
  if (digits.isEmpty()) {
    return QString();
  }
  if (digits.startsWith(QLatin1Char('0'))) {
    return code + digits.mid(1);
  }
  // More than ten digits, or the code already in front, is taken as international. "+44 20 7946
  // 0958" arrives here as "442079460958", twelve digits, and is returned unchanged.
  if (digits.size() > 10 || digits.startsWith(code)) {
    return digits;
  }
  return code + digits;
}

QCoro::Task<ApiResult> WhatsAppService::request(QByteArray method, QString path, std::optional<Json> body,
                                                std::chrono::milliseconds limit) {
  // Held here so the client outlives the request even when the service goes first.
  const std::shared_ptr<JsonHttpClient> http = http_;
  JsonHttpClient::Call call{std::move(method), WhatsappGatewayUrl::of(path), std::move(body), {}, limit,
                            JsonHttpClient::Call::Limit::WholeRequest};
  co_return co_await http->send(std::move(call));
}

QString WhatsAppService::shopPath(const char* collection, const QString& shopId) {
  return ApiUrl::item(QString::fromLatin1(collection), shopId);
}
