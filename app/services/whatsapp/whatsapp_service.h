#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"
#include "services/whatsapp/whatsapp_template_store.h"

class JsonHttpClient;

// The application's client of the backend's WhatsApp gateway, which sends messages from
// the shop's linked WhatsApp account.
//
// Gateway requests go around ApiService: they are never cached or queued and carry no
// identity headers, only the session's bearer token. Each operation has a time limit of
// its own. No operation throws; a failure is logged and answered as the operation's
// "not linked", false or empty answer.
class WhatsAppService {
 public:
  using Json = nlohmann::ordered_json;
  using Template = WhatsappTemplateStore::Kind;

  struct TimeLimits {
    std::chrono::milliseconds status{10000};
    // Short, so that a slow gateway ends in the click-to-chat fallback instead of
    // holding up an order save.
    std::chrono::milliseconds send{3000};
    std::chrono::milliseconds fetchTemplates{10000};
    std::chrono::milliseconds saveTemplate{10000};
    std::chrono::milliseconds qrCode{12000};
    std::chrono::milliseconds pairingCode{12000};
    std::chrono::milliseconds disconnect{10000};
    std::chrono::milliseconds wipe{12000};
    std::chrono::milliseconds checkupReminders{30000};
  };

  WhatsAppService();
  explicit WhatsAppService(TimeLimits limits);
  ~WhatsAppService();
  WhatsAppService(const WhatsAppService&) = delete;
  WhatsAppService& operator=(const WhatsAppService&) = delete;

  // The gateway's status object ("status", "is_active", "phone_number"); on any failure
  // {"status": "DISCONNECTED", "is_active": false}.
  QCoro::Task<Json> getStatus(QString shopId);
  // Whether a status lets messages be sent: active, or "CONNECTED" or "RESTORED".
  static bool isLinkedForSending(const Json& status);
  // True only when the gateway confirmed the sending.
  QCoro::Task<bool> sendMessage(QString message, QString phoneNumber, QString shopId);

  // Copies the gateway's stored templates into the settings store; failures are logged.
  QCoro::Task<> fetchCloudTemplates(QString shopId);
  // Stores the template, then copies it to the gateway without waiting for that (a
  // failed copy is only logged; an empty shop id names no gateway and sends no copy).
  // Whether the text reached the settings file; when it did not, nothing is sent.
  bool saveTemplate(Template kind, const QString& shopId, const QString& text);

  // The QR image as a data URI, for linking the shop's WhatsApp account.
  QCoro::Task<std::optional<QString>> getQRCode(QString shopId);
  // The code to type on the phone, for linking by phone number instead.
  QCoro::Task<std::optional<QString>> getPairingCode(QString shopId, QString phoneNumber);
  // True when the gateway answered 200.
  QCoro::Task<bool> disconnect(QString shopId);
  // Forgets the session's templates here, then asks the gateway to end the session.
  QCoro::Task<bool> wipeSessions(QString shopId);
  // The gateway's answer {"success", "sent_count", "total_eligible"}; on failure
  // {"success": false, "message": why}.
  QCoro::Task<Json> triggerCheckupReminders(QString shopId);

  // Records the link state the settings card last saw; a failed write is ignored.
  static void updateGatewayLinkedLocal(bool linked);

  // The number as international digits with `countryCode` ("92" when it has no digits)
  // for national numbers; empty when the number has no digits.
  static QString normalizePhoneNumber(const QString& phone, const QString& countryCode);

 private:
  QCoro::Task<ApiResult> request(QByteArray method, QString path, std::optional<Json> body,
                                 std::chrono::milliseconds limit);
  QCoro::Task<> saveCloudTemplate(QString shopId, Template kind, QString text);
  // `collection` + "/" + the shop id as one percent-encoded path segment.
  static QString shopPath(const char* collection, const QString& shopId);

  TimeLimits limits_;
  std::shared_ptr<JsonHttpClient> http_;
};
