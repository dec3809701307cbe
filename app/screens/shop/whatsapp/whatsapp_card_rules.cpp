/*
 * Turns loosely typed gateway answers and user-typed phone numbers into plain values the card can
 * act on. The functions keep no state between calls, so their order does not matter. JSON fields
 * are picked with `member` and then read by the two tolerant helpers at the top, typed numbers go
 * through libphonenumber or a strict pattern, and QR answers through Base64 decoding. Unusable
 * input mostly comes back as an empty optional, a zero count or a failure text.
 */
#include "screens/shop/whatsapp/whatsapp_card_rules.h"

#include <QDebug>
#include <QRegularExpression>

#include <phonenumbers/phonenumberutil.h>

#include "core/json_values.h"

namespace whatsapp_card {

namespace {

// A string gives its bare content, as dump() would keep the quotes around it. Null gives an empty
// text and other values their JSON form, so the number 42 reads as "42".
QString textOf(const Json& value) {
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>());
  }
  return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

using json_values::member;

// Accepts a count sent as a number or as text: 3.9 is cut to 3 and "12" becomes 12. Text that is
// no integer gives 0, as do the remaining types.
int wholeNumber(const Json& value) {
  if (value.is_number()) {
    return static_cast<int>(value.get<double>());
  }
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>()).toInt();
  }
  return 0;
}

}  // namespace

bool isLinked(const Json& status) {
  const QString state = textOf(member(status, "status")).toUpper();
  return state == QLatin1String("CONNECTED") || state == QLatin1String("RESTORED");
}

std::optional<QString> connectedPhone(const Json& status) {
  const Json& phone = member(status, "phone_number");
  if (!phone.is_string() || phone.get<std::string>().empty()) {
    return std::nullopt;
  }
  return QString::fromStdString(phone.get<std::string>());
}

std::optional<QString> pairingNumber(const QString& typed, const QString& regionCode) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& numbers = *PhoneNumberUtil::GetInstance();
  // The region only counts for a number without "+": one with it carries its own code.
  PhoneNumber number;
  // "0300 1234567" with "PK" parses to country code 92 and national number 3001234567.
  // IsPossibleNumber judges by length, so a number of the right length passes even if nobody holds
  // it.
  if (numbers.Parse(typed.toStdString(), regionCode.toStdString(), &number) != PhoneNumberUtil::NO_PARSING_ERROR ||
      !numbers.IsPossibleNumber(number)) {
    return std::nullopt;
  }
  std::string e164;
  numbers.Format(number, PhoneNumberUtil::E164, &e164);
  // E164 output starts with "+", which mid(1) drops: "+923001234567" becomes "923001234567".
  return QString::fromStdString(e164).mid(1);
}

std::optional<QString> testRecipient(const QString& typed) {
  static const QRegularExpression fullNumber(QStringLiteral("^(?:\\+|00)?([0-9][0-9 -]*[0-9])$"));
  const QRegularExpressionMatch match = fullNumber.match(typed.trimmed());
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  QString digits = match.captured(1);
  digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  // The length is checked after the separators are gone, so "+92 300-1234567" counts as 12 digits.
  // A leading 0, as in "03001234567", marks a number without its country code.
  if (digits.size() < 8 || digits.size() > 15 || digits.startsWith(QLatin1Char('0'))) {
    return std::nullopt;
  }
  return digits;
}

QString codeForClipboard(const QString& pairingCode) {
  QString code = pairingCode;
  return code.remove(QLatin1Char('-'));
}

std::optional<QByteArray> qrImageBytes(const QString& answer) {
  const qsizetype comma = answer.lastIndexOf(QLatin1Char(','));
  if (comma < 0) {
    return std::nullopt;
  }
  const auto decoded = QByteArray::fromBase64Encoding(answer.mid(comma + 1).trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // Nothing after the comma decodes successfully to zero bytes, so emptiness needs its own check.
  if (!decoded || (*decoded).isEmpty()) {
    qDebug().noquote() << "Error decoding base64 QR: "
                       << (decoded ? QStringLiteral("no image data") : QStringLiteral("invalid Base64"));
    return std::nullopt;
  }
  return *decoded;
}

ReminderReport reminderReport(const Json& answer) {
  ReminderReport report;
  const Json& success = member(answer, "success");
  // Only a JSON true counts as success; the text "true" or the number 1 leads to the failure
  // branch.
  report.succeeded = success.is_boolean() && success.get<bool>();
  if (report.succeeded) {
    report.sent = wholeNumber(member(answer, "sent_count"));
    report.eligible = wholeNumber(member(answer, "total_eligible"));
    return report;
  }
  // The order sets the precedence, and a null "message" falls through to "error".
  for (const char* name : {"message", "error"}) {
    const Json& why = member(answer, name);
    if (!why.is_null()) {
      report.failure = textOf(why);
      return report;
    }
  }
  report.failure = QStringLiteral("Unknown error");
  return report;
}

}  // namespace whatsapp_card
