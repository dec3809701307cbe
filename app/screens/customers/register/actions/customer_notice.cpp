#include "screens/customers/register/actions/customer_notice.h"

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/whatsapp/whatsapp_service.h"

namespace {

using Json = nlohmann::ordered_json;

// The names are tried in the order given, so their order decides which field counts when a record
// has several.
double amountOf(const Json& record, std::initializer_list<const char*> names) {
  return json_values::number(json_values::firstPresent(record, names)).value_or(0);
}

}  // namespace

QString CustomerNotice::phoneOf(const CustomerItem& row) {
  return row.whatsappNumber.isEmpty() ? row.contactNumber : row.whatsappNumber;
}

QString CustomerNotice::normalisedPhone(const CustomerItem& row) {
  // The setting may hold "+92" or "92"; the plus is removed so that both give the same code. 92 is
  // also used when no country is set.
  const QString dialCode =
      SettingsStore::instance().get(keys::countryCode).value_or(QStringLiteral("92")).remove(QLatin1Char('+'));
  return WhatsAppService::normalizePhoneNumber(phoneOf(row), dialCode);
}

QString CustomerNotice::gatewayShopId() {
  const SettingsStore& settings = SettingsStore::instance();
  // Ends as an empty string when neither id is stored.
  return settings.get(keys::shopId).value_or(settings.get(keys::uid).value_or(QString()));
}

// The balance is the caller's and is not read from the record, so a notice can state a figure
// other than the stored one.
WhatsappMessage::Values CustomerNotice::values(const CustomerItem& row, double balance) {
  static const Json kNoRecord = Json::object();
  const Json& record = row.raw ? *row.raw : kNoRecord;
  const SettingsStore& settings = SettingsStore::instance();
  WhatsappMessage::Values values;
  values.customerName = row.name;
  values.deliveryDate = json_values::optionalText(json_values::firstPresent(record, {"due_date", "dueDate"}))
                            .value_or(QStringLiteral("N/A"));
  values.serial = row.serial;
  values.shopName = settings.get(keys::shopName).value_or(QStringLiteral("Our Store"));
  values.advance = amountOf(record, {"advance_amount", "advanceAmount", "advance", "advance_paid"});
  values.balance = balance;
  // "amount" comes last: a record with both "total_amount" and "amount" gives the first.
  values.total = amountOf(record, {"total_amount", "totalAmount", "total", "amount"});
  values.currency = settings.get(keys::currency).value_or(QStringLiteral("PKR"));
  return values;
}
