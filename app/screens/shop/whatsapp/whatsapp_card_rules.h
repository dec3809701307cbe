#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// The card's readings of what the gateway answers and of what the user typed.
namespace whatsapp_card {

using Json = nlohmann::ordered_json;

// Linked when "status", upper-cased, is "CONNECTED" or "RESTORED"; "is_active" is not
// consulted, as a pairing gateway may report it either way.
bool isLinked(const Json& status);
// The linked account's number, when the gateway gave one as text.
std::optional<QString> connectedPhone(const Json& status);

// The number a pairing code is asked for, as E.164 digits without the "+": a number
// typed with "+" as it is, any other as a number of the picked region (ISO 3166-1
// "PK"), whose calling code it gains once its trunk prefix ("0" in Pakistan, "8" in
// Russia) is gone. Nothing when the number cannot be one of its country's (too short,
// too long, no digits).
std::optional<QString> pairingNumber(const QString& typed, const QString& regionCode);

// The number a test message goes to when the linked phone reported none: the digits of a
// full international number as typed (a leading "+" or "00", blanks and dashes allowed),
// 8 to 15 of them; nothing for anything else.
std::optional<QString> testRecipient(const QString& typed);

// The pairing code as the phone wants it typed: without its dashes.
QString codeForClipboard(const QString& pairingCode);

// The image bytes of a QR answer: the Base64 after the data URI's last comma. Nothing
// for an answer without a comma or with Base64 that does not decode.
std::optional<QByteArray> qrImageBytes(const QString& answer);

// What a check-up reminder run reports.
struct ReminderReport {
  bool succeeded = false;
  int sent = 0;
  int eligible = 0;
  QString failure;  // the gateway's "message", else its "error", else "Unknown error"
};
ReminderReport reminderReport(const Json& answer);

}  // namespace whatsapp_card
