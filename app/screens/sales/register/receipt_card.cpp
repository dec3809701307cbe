/*
 * Builds a column of widgets from one stored sale and the content derived from it. build() runs
 * once, in the constructor: it computes the content for the current moment, and the parts read
 * that content, the sale or the stored shop details and return a widget for the column. Nothing is
 * redrawn afterwards, so a changed sale or currency needs a new card. The buttons call the host's
 * handlers, and open() wraps the close handler so that it closes the surrounding dialog first.
 */
#include "screens/sales/register/receipt_card.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/register/receipt_card_content.h"
#include "screens/shop/shop_logo.h"
#include "screens/state/currency_provider.h"
#include "services/receipts/receipt_money.h"
#include "services/settings/shop_service.h"
#include "ui/card.h"
#include "ui/card_dialog.h"
#include "ui/dialog_body_area.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "ui/pill.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kWidth = 640;

// A label aligns by its text's own direction; the card's texts keep to the card's sides,
// so that a name in Latin letters starts at the right in Arabic too.
void keepTo(QLabel* shown, bool trailing) {
  // Leading text in a left-to-right layout gives false != false, so left; the same text in Arabic
  // gives true != false, so right. A trailing text gets the opposite side. AlignAbsolute is needed
  // because the side is already resolved here and Qt would otherwise mirror it a second time.
  const bool right = QGuiApplication::isRightToLeft() != trailing;
  shown->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

// Texts start on the leading side; a caller that wants the other side calls keepTo() again on the
// result, as parties() does.
QLabel* label(const QString& text, const char* role = "body", bool bold = false) {
  auto* shown = new QLabel(text);
  shown->setProperty("role", QString::fromLatin1(role));
  keepTo(shown, false);
  if (bold) {
    QFont font = shown->font();
    font.setBold(true);
    shown->setFont(font);
  }
  return shown;
}

// The left widget takes the spare width, and the right one keeps its own size at the trailing
// edge, which lines up amounts across rows. Both widgets become children of the row.
QWidget* line(QWidget* left, QWidget* right) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  layout->addWidget(left, 1);
  layout->addWidget(right, 0, Qt::AlignTrailing | Qt::AlignVCenter);
  return row;
}

// The tinted box of the items, the payment history and the remarks.
QFrame* box() {
  auto* frame = new DecoratedFrame(PosUi::cardDecoration(
      {.border = QColor(0xE2, 0xE8, 0xF0), .color = QColor(0xF8, 0xFA, 0xFC), .radius = 10}));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(12, 8, 12, 8);
  return frame;
}

// The temporary byte array lives until the end of the full expression, so the pointer is valid
// during the call to text() but must not be kept beyond it.
QString translated(const QString& key) { return l10n::text(key.toUtf8().constData()); }

}  // namespace

// The currency provider is not owned and may be null. build() comes last because it reads the
// sale, the currency and the actions and fills the column, so they all have to be set before it.
ReceiptCard::ReceiptCard(Json sale, const CurrencyProvider* currency, Actions actions, QWidget* parent)
    : QWidget(parent), sale_(std::move(sale)), currency_(currency), actions_(std::move(actions)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("receiptCard"));
  column_->setContentsMargins(24, 20, 24, 20);
  column_->setSpacing(10);
  build();
}

void ReceiptCard::open(QWidget* parent, Json sale, const CurrencyProvider* currency, Actions actions) {
  auto* dialog = new CardDialog(kWidth, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The host's handler is copied out before actions.onClose is replaced, since the new handler has
  // to call the old one. Deletion on close is deferred to the event loop, so the button and this
  // closure still exist when the host's handler runs after dialog->close().
  const std::function<void()> closed = actions.onClose;
  actions.onClose = [dialog, closed] {
    dialog->close();
    if (closed) {
      closed();
    }
  };
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DialogBodyArea(new ReceiptCard(std::move(sale), currency, std::move(actions)), dialog->card()));
  dialog->open();
}

QString ReceiptCard::logoFile() {
  // The id and the file are looked up on each call, so a logo added or removed later is noticed by
  // the next card.
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  const QString file = shop ? ShopLogo::path(*shop) : QString();
  return !file.isEmpty() && QFileInfo::exists(file) ? file : QString();
}

QString ReceiptCard::money(qint64 minorUnits) const {
  const QString symbol = currency_ ? currency_->currency() : CurrencyProvider::kDefaultSymbol;
  // Symbol, blank and digits are wrapped as one piece, so that they keep their order inside
  // right-to-left text.
  return l10n::leftToRight(symbol + QLatin1Char(' ') + ReceiptMoney::digits(minorUnits, false));
}

void ReceiptCard::build() {
  // The content is a local that the parts take by reference while they build; a widget or handler
  // that outlives this call must copy what it needs from it.
  const ReceiptCardContent content = ReceiptCardContent::of(sale_, QDateTime::currentDateTime());
  column_->addWidget(header());
  auto* title = PosUi::pill(translated(content.titleKey), content.accent);
  title->setObjectName(QStringLiteral("receiptTitle"));
  column_->addWidget(title, 0, Qt::AlignHCenter);
  column_->addWidget(parties(content));
  column_->addWidget(items(content));
  if (content.isPrescription) {
    column_->addWidget(history(content));
  }
  const QString& remarks = content.markers.remarks;
  // "N/A" is a filler for absent remarks and is treated like an empty text, so neither the heading
  // nor an empty box appears.
  if (!remarks.isEmpty() && remarks != u"N/A") {
    column_->addWidget(label(l10n::text("order_remarks"), "body", true));
    QFrame* remarksBox = box();
    QLabel* note = label(remarks);
    note->setWordWrap(true);
    remarksBox->layout()->addWidget(note);
    column_->addWidget(remarksBox);
  }
  // Without this check a sale with no totals to list would still get an empty widget and the
  // column's spacing around it.
  if (!content.receipt.totals.isEmpty()) {
    column_->addWidget(totals(content));
  }
  column_->addWidget(footer(content));
  column_->addWidget(buttons());
}

QWidget* ReceiptCard::header() const {
  // The shop is read here because the card's content is computed with empty shop details, so its
  // receipt cannot supply the name or address.
  const ShopService::Details shop = ShopService::fetchShopDetails();
  auto* logo = new QLabel;
  logo->setObjectName(QStringLiteral("receiptLogo"));
  logo->setFixedSize(80, 50);
  logo->setAlignment(Qt::AlignCenter);
  if (const QString file = logoFile(); !file.isEmpty()) {
    // The logo is fitted into the label's 80 by 50 without distortion: a 400 by 100 image becomes
    // 80 by 20 and is centred.
    logo->setPixmap(QPixmap(file).scaled(80, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } else {
    logo->setPixmap(ui::icon(ui::Icon::Building, ui::colors::danger).pixmap(32, 32));
  }
  auto* texts = new QWidget;
  auto* textColumn = new QVBoxLayout(texts);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(2);
  textColumn->addWidget(label(shop.shopName.isEmpty() ? QStringLiteral("Shop Name") : shop.shopName, "title", true));
  textColumn->addWidget(new ElidedLabel(shop.shopAddress, 1));
  textColumn->addWidget(label(l10n::leftToRight(shop.shopContactNumber), "note"));
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(logo);
  layout->addWidget(texts, 1);
  return row;
}

QWidget* ReceiptCard::parties(const ReceiptCardContent& content) const {
  // A null name or serial is shown as "N/A", whereas an empty phone drops its row. The phone is
  // taken from "contact_number" or, failing that, from "contact".
  const Json& name = json_values::member(sale_, "name");
  const QString phone = json_values::textOrEmpty(json_values::firstPresent(sale_, {"contact_number", "contact"}));
  const Json& serial = json_values::member(sale_, "serial");
  auto* customer = new QWidget;
  auto* left = new QVBoxLayout(customer);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(label(l10n::text("patient_client"), "note"));
  left->addWidget(label(name.is_null() ? QStringLiteral("N/A") : json_values::textForm(name), "body", true));
  if (!phone.isEmpty()) {
    left->addWidget(label(l10n::leftToRight(phone), "note"));
  }
  auto* voucher = new QWidget;
  auto* right = new QVBoxLayout(voucher);
  right->setContentsMargins(0, 0, 0, 0);
  for (QLabel* text : {label(l10n::text("voucher_details"), "note"),
                       label(QStringLiteral("Serial: #") +
                                 l10n::leftToRight(serial.is_null() ? QStringLiteral("N/A") : json_values::textForm(serial)),
                             "body", true),
                       label(QStringLiteral("Date: ") + l10n::leftToRight(content.saleDate), "note")}) {
    // label() has aligned these texts to the leading side; the voucher column sits at the trailing
    // edge, so each one is turned to face it.
    keepTo(text, true);
    right->addWidget(text);
  }
  return line(customer, voucher);
}

QWidget* ReceiptCard::items(const ReceiptCardContent& content) const {
  auto* part = new QWidget;
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label(l10n::text("order_items"), "body", true));
  QFrame* list = box();
  // The box is added even without items, and then holds this note instead of rows.
  if (content.receipt.items.isEmpty()) {
    list->layout()->addWidget(label(l10n::text("no_item_listed"), "note"));
  }
  for (const SaleReceipt::Item& item : content.receipt.items) {
    // The count is shown as a whole number, so a quantity of 2 reads "(x2)" after the item's name.
    // The amount beside it belongs to the whole line, not to one piece.
    const QString quantity = QString::number(qint64(item.quantity));
    list->layout()->addWidget(line(label(item.name + QStringLiteral(" (x") + quantity + QLatin1Char(')')),
                                   label(money(item.lineAmount), "body", true)));
  }
  layout->addWidget(list);
  return part;
}

QWidget* ReceiptCard::history(const ReceiptCardContent& content) const {
  auto* part = new QWidget;
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label(l10n::text("payment_history_timeline"), "body", true));
  QFrame* timeline = box();
  // The marker's amount is text in currency units, while money() takes minor units: "500" becomes
  // 50000. Text that is no number, or a value that cannot be converted, counts as 0, so the row
  // still appears.
  const qint64 advance =
      TypedMoney::fromUnits(json_values::decimalText(content.markers.advanceAmount).value_or(0)).value_or(0);
  timeline->layout()->addWidget(
      line(label(QStringLiteral("Advance Paid (") + l10n::leftToRight(content.markers.advanceDate) + QStringLiteral("):")),
           label(money(advance), "body", true)));
  // This row shows what the present sale brought in, the same amount the footer shows as paid,
  // below the advance taken earlier.
  if (content.showsFinalBalance) {
    auto* finalBalance =
        line(label(l10n::text("final_balance_paid", {l10n::leftToRight(content.saleDate)})),
             label(money(content.receipt.totals.paid), "body", true));
    finalBalance->setObjectName(QStringLiteral("finalBalanceRow"));
    timeline->layout()->addWidget(finalBalance);
  }
  layout->addWidget(timeline);
  return part;
}

QWidget* ReceiptCard::totals(const ReceiptCardContent& content) const {
  const SaleReceiptTotals& totals = content.receipt.totals;
  auto* part = new QWidget;
  part->setObjectName(QStringLiteral("receiptTotals"));
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  // The gross amount appears only together with a discount, since it explains what the discount
  // was taken from.
  if (totals.discount > 0) {
    layout->addWidget(line(label(l10n::text("total_bill")), label(money(totals.gross))));
    layout->addWidget(line(label(l10n::text("discount_given"), "body", true),
                           label(QStringLiteral("- ") + money(totals.discount), "body", true)));
  }
  // A tax added on top is preceded by the subtotal it was added to. A tax already included in the
  // prices gets its own row below but no subtotal, and with no tax charged both rows are left out.
  if (totals.tax.charged() && !totals.tax.included) {
    layout->addWidget(line(label(l10n::text("subtotal")), label(money(totals.subtotal()))));
  }
  if (totals.tax.charged()) {
    layout->addWidget(line(label(totals.tax.label()), label(totals.tax.value(money(totals.tax.amount)))));
  }
  return part;
}

QWidget* ReceiptCard::footer(const ReceiptCardContent& content) const {
  auto* part = new QWidget;
  auto* layout = new QVBoxLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* paid = label(money(content.receipt.totals.paid), "title", true);
  paid->setObjectName(QStringLiteral("receiptPaid"));
  layout->addWidget(line(label(translated(content.paidLabelKey), "body", true), paid));
  if (!content.receipt.staffName.isEmpty()) {
    auto* staff = label(l10n::text("pos_receipt_counter_staff") + QStringLiteral(": ") + content.receipt.staffName);
    staff->setObjectName(QStringLiteral("receiptStaff"));
    layout->addWidget(staff);
  }
  const QString method = json_values::textOrEmpty(json_values::member(sale_, "payment_method"));
  if (!method.isEmpty()) {
    // The comparison is exact and case-sensitive: "Card" and "Others" have their own look, and any
    // other text falls through to green with the money icon. The colour and icon choices must be
    // kept in step. Upper case is applied only to the text on show.
    const QRgb color = method == u"Card" ? 0xFF2563EB : method == u"Others" ? 0xFFEA580C : 0xFF059669;
    const ui::Icon icon = method == u"Card" ? ui::Icon::IdBadge : method == u"Others" ? ui::Icon::Th : ui::Icon::Money;
    layout->addWidget(line(label(l10n::text("payment_method_label") + QStringLiteral(": ")),
                           PosUi::pill(method.toUpper(), color, icon)));
  }
  return part;
}

QWidget* ReceiptCard::buttons() const {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->addStretch();
  // The lambda captures the local row and layout by reference, which works because it is called
  // only before this method returns. The handlers it stores on the buttons must not rely on those
  // locals.
  const auto add = [&](const QString& text, std::optional<ui::Icon> icon, std::function<void()> action) {
    auto* button = new KitButton(text, PosUi::outlineButton(), icon, row);
    button->setAction(std::move(action));
    layout->addWidget(button);
  };
  add(l10n::text("close"), std::nullopt, actions_.onClose);
  // A missing handler is passed on as an empty function. Wrapping it regardless would give the
  // button a callable that throws std::bad_function_call when pressed. The wrapper captures the
  // card, which owns the button, and hands over the sale at the moment of the press.
  add(l10n::text("print"), ui::Icon::Print, actions_.onPrint ? std::function<void()>([this] { actions_.onPrint(sale_); })
                                                             : std::function<void()>());
  add(l10n::text("export_pdf"), ui::Icon::Download,
      actions_.onExport ? std::function<void()>([this] { actions_.onExport(sale_); }) : std::function<void()>());
  return row;
}
