/*
 * Builds the customer, fulfilment and money cards of an order's receipt. Plain fields are read
 * straight from the record, while anything that needs a decision comes from OrderReceiptTexts or
 * ReceiptMoney, so these cards only choose rows and tones. Rows that do not apply are left out:
 * the address without delivery, the lab without outsourcing, the discount and the tax when there
 * is none. Amounts stay in minor units until a row needs their text.
 */
#include "screens/customers/receipt/order_receipt_cards.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/receipts/receipt_cards.h"
#include "services/receipts/order_receipt_texts.h"
#include "services/receipts/receipt_money.h"
#include "ui/metrics.h"
#include "ui/wrap_layout.h"

namespace {

using namespace ui::metrics;
using Json = OrderReceiptCards::Json;
using Tone = ReceiptCards::Tone;

QString text(const Json& record, const char* key) { return json_values::textOrEmpty(json_values::member(record, key)); }

// A detail and, beside it, one twice as wide.
QHBoxLayout* detailPair(QWidget* first, QWidget* second) {
  auto* row = new QHBoxLayout;
  row->setSpacing(spaceXl);
  row->addWidget(first, 1);
  row->addWidget(second, 2);
  return row;
}

}  // namespace

QWidget* OrderReceiptCards::customerDetails(const Json& record) {
  auto* details = new QWidget;
  auto* wrap = new WrapLayout(spaceXxl, spaceMd, details);
  wrap->setAlignedToStart(true);
  wrap->setContentsMargins(0, 0, 0, 0);
  // The contact comes from OrderReceiptTexts and not from a single field, unlike the name and the
  // doctor, which are shown as stored.
  const QString contact = OrderReceiptTexts::contact(record);
  const QString doctor = text(record, "referred_by_doctor");
  wrap->addWidget(ReceiptCards::detailText(l10n::text("table_name"), text(record, "name")));
  // An empty contact is passed on as an empty string instead of going through leftToRight, so the
  // detail receives no direction marks in place of a number. A real number is held left to right
  // to keep its digits and any leading "+" in order in Arabic.
  wrap->addWidget(ReceiptCards::detailText(l10n::text("table_contact"),
                                           contact.isEmpty() ? QString() : l10n::leftToRight(contact)));
  wrap->addWidget(ReceiptCards::detailText(l10n::text("gender"), OrderReceiptTexts::genderLine(record)));
  wrap->addWidget(ReceiptCards::detailText(l10n::text("referred_by"), doctor, Tone::Highlight));
  return ReceiptCards::container(details, l10n::text("customer_order_info"), ui::Icon::User);
}

QWidget* OrderReceiptCards::fulfillment(const Json& record) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceMd);
  // Decides both the tone of the mode and the layout. The mode widget is made once and joins the
  // column in just one of the two branches: beside the address for a delivery, alone otherwise.
  const bool delivery = OrderReceiptTexts::isDelivery(record);
  QWidget* mode = ReceiptCards::detailText(l10n::text("fulfillment_mode"), OrderReceiptTexts::fulfillmentMode(record),
                                           delivery ? Tone::Alert : Tone::Plain);
  if (delivery) {
    column->addLayout(detailPair(
        mode, ReceiptCards::detailText(l10n::text("delivery_address"), text(record, "delivery_address"), Tone::Plain,
                                       true)));
  } else {
    column->addWidget(mode);
  }
  // Independent of delivery, so a card can show both the address and the lab. The divider belongs
  // to this part and is added only with it, which keeps a line from ending a card that has nothing
  // below.
  if (OrderReceiptTexts::isOutsourced(record)) {
    column->addWidget(ReceiptCards::divider());
    column->addLayout(
        detailPair(ReceiptCards::detailText(l10n::text("is_outsourced"), l10n::text("yes"), Tone::Alert),
                   ReceiptCards::detailText(l10n::text("vendor_lab_name_col"), text(record, "vendor_name"))));
  }
  return ReceiptCards::container(content, l10n::text("fulfillment_processing"), ui::Icon::Truck);
}

// The rows follow the way the bill is worked out: subtotal, discount and tax, then below the
// divider the net total, the advance and the balance. The figures all come from one ReceiptMoney
// reading; nothing is added up here, so a change to the sums belongs there.
QWidget* OrderReceiptCards::financialSummary(const Json& record, const QString& currency) {
  const ReceiptMoney money = ReceiptMoney::of(record);
  // Holds the currency by reference, which is enough because the lambda is used only within this
  // call.
  const auto shown = [&currency](qint64 minorUnits) { return ReceiptMoney::amount(minorUnits, currency); };
  auto* summary = new QWidget;
  auto* column = new QVBoxLayout(summary);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceMd);
  column->addWidget(ReceiptCards::financeRow(l10n::text("subtotal"), shown(money.subtotal)));
  // The discount is a positive amount at this point and the minus is put in front of its text, so
  // the number itself must not be negated as well. A discount of 0 gets no row.
  if (money.discount > 0) {
    column->addWidget(ReceiptCards::financeRow(money.discountLabel(), QStringLiteral("- ") + shown(money.discount),
                                               {.amountTone = "danger", .labelTone = "danger"}));
  }
  if (money.tax.charged()) {
    // The colon is added here to the tax label, whereas the discount label is used as it comes.
    // The tax object is handed the formatted amount and makes the row's value from it.
    column->addWidget(ReceiptCards::financeRow(money.tax.label() + u':', money.tax.value(shown(money.tax.amount)),
                                               {.amountTone = "accent", .labelTone = "accent"}));
  }
  column->addWidget(ReceiptCards::divider());
  column->addWidget(ReceiptCards::financeRow(l10n::text("net_total"), shown(money.netTotal),
                                             {.labelTone = "ink", .large = true}));
  // "payment_method" is tried before "payment_type", so the first decides when a record has both.
  // "Cash" is shown when no text is found.
  const QString method =
      json_values::optionalText(json_values::firstPresent(record, {"payment_method", "payment_type"}))
          .value_or(QStringLiteral("Cash"));
  column->addWidget(ReceiptCards::advanceRow(method, shown(money.advance)));
  // The balance goes in twice, as a number and as its text; both have to come from the same
  // figure.
  column->addWidget(ReceiptCards::balanceBox(money.balance, shown(money.balance)));
  return ReceiptCards::container(summary, l10n::text("financial_title"), ui::Icon::Money);
}
