#include "screens/repairing/receipt/repair_receipt_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/receipts/receipt_cards.h"
#include "services/receipts/receipt_money.h"
#include "ui/metrics.h"
#include "ui/wrap_layout.h"

namespace {

using namespace ui::metrics;
using Json = nlohmann::ordered_json;

// Keeps a missing value apart from a text, which genderLine needs to decide whether there is a
// line at all.
std::optional<QString> present(const Json& record, const char* key) {
  return json_values::optionalText(json_values::member(record, key));
}

// For fields where missing and empty mean the same to the caller.
QString text(const Json& record, const char* key) { return present(record, key).value_or(QString()); }

}  // namespace

std::optional<QString> RepairReceiptCards::genderLine(const Json& record) {
  const std::optional<QString> gender = present(record, "gender");
  const std::optional<QString> age = present(record, "age");
  if (!gender && !age) {
    return std::nullopt;
  }
  // The slash belongs to the age, so it goes away with it. With gender "Male" and no age the join
  // gives "Male ", trimmed to "Male"; with age 40 alone it gives " / 40 Yrs", trimmed to "/ 40
  // Yrs". Number and unit are wrapped together so that their order holds in right-to-left text.
  const QString years = age ? QStringLiteral("/ ") + l10n::leftToRight(*age + QStringLiteral(" Yrs")) : QString();
  return (gender.value_or(QString()) + u' ' + years).trimmed();
}

QWidget* RepairReceiptCards::customerDetails(const Json& record) {
  auto* details = new QWidget;
  auto* wrap = new WrapLayout(spaceXxl, spaceMd, details);
  wrap->setAlignedToStart(true);
  wrap->setContentsMargins(0, 0, 0, 0);
  const QString whatsapp = text(record, "whatsapp_number");
  // The WhatsApp number comes first; the contact number steps in when it is missing or empty.
  const QString contact = whatsapp.isEmpty() ? text(record, "contact_number") : whatsapp;
  wrap->addWidget(ReceiptCards::detailText(l10n::text("table_name"), text(record, "name")));
  // An empty contact skips leftToRight, so detailText receives a plain empty text.
  wrap->addWidget(ReceiptCards::detailText(l10n::text("table_contact"),
                                           contact.isEmpty() ? QString() : l10n::leftToRight(contact)));
  if (const std::optional<QString> line = genderLine(record)) {
    wrap->addWidget(ReceiptCards::detailText(l10n::text("gender"), *line));
  }
  return ReceiptCards::container(details, l10n::text("customer_order_info"), ui::Icon::IdBadge);
}

QWidget* RepairReceiptCards::repairDetails(const Json& record) {
  auto* box = new QFrame;
  box->setProperty("kind", "receiptDetailBox");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(spaceMd, spaceMd, spaceMd, spaceMd);
  const QString remarks = text(record, "remarks");
  auto* shown = new QLabel(remarks.isEmpty() ? QStringLiteral("N/A") : remarks);
  shown->setObjectName(QStringLiteral("repairRemarks"));
  shown->setProperty("role", "body");
  shown->setProperty("tone", "ink");
  shown->setWordWrap(true);
  column->addWidget(shown);
  return ReceiptCards::container(box, l10n::text("repair_details"), ui::Icon::Wrench);
}

QWidget* RepairReceiptCards::financialSummary(const Json& record, const QString& currency) {
  // The total, the advance and the balance all come from this one reading of the record, so the
  // rows below rest on the same figures.
  const ReceiptMoney money = ReceiptMoney::ofRepair(record);
  auto* summary = new QWidget;
  auto* column = new QVBoxLayout(summary);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceMd);
  column->addWidget(
      ReceiptCards::financeRow(l10n::text("table_amount"), ReceiptMoney::amount(money.netTotal, currency)));
  column->addWidget(ReceiptCards::divider());
  // The way of paying may be stored under either key; having neither is allowed, as the value
  // passed on is optional.
  column->addWidget(ReceiptCards::advanceRow(
      json_values::optionalText(json_values::firstPresent(record, {"payment_method", "payment_type"})),
      ReceiptMoney::amount(money.advance, currency)));
  // The box takes the balance both as a number and as the text to show.
  column->addWidget(ReceiptCards::balanceBox(money.balance, ReceiptMoney::amount(money.balance, currency)));
  return ReceiptCards::container(summary, l10n::text("financial_title"), ui::Icon::Money);
}
