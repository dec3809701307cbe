/*
 * Builds the widgets a receipt page is put together from, using text from the caller and fields of
 * the record's JSON. The public functions return widgets without a parent, so the caller must
 * place them in a layout or delete them. Fonts and colours aren't set here: the pieces carry their
 * look as the dynamic properties role, tone and kind. Amounts, serials and phone numbers pass
 * through leftToRight so that their signs and digits keep their order on a right-to-left page.
 */
#include "screens/receipts/receipt_cards.h"

#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/receipts/receipt_dates.h"
#include "ui/icon_label.h"
#include "ui/metrics.h"

namespace {

using namespace ui::metrics;

// Wraps by default; callers showing an amount switch wrapping off afterwards so that it stays on
// one line.
QLabel* label(const QString& text, const char* role, const char* tone) {
  auto* shown = new QLabel(text);
  shown->setProperty("role", role);
  shown->setProperty("tone", tone);
  shown->setWordWrap(true);
  return shown;
}

// Gives an empty string for a field without text, so the cards need no check of their own before
// using it.
QString recordText(const nlohmann::ordered_json& record, const char* key) {
  return json_values::textOrEmpty(json_values::member(record, key));
}

QWidget* iconLine(ui::Icon icon, const QString& text) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spaceXs);
  row->addWidget(new IconLabel(icon, "small", "muted"));
  // The stretch gives the text all the width left beside the icon, so a long address wraps there.
  row->addWidget(label(text, "caption", "text"), 1);
  return line;
}

// Returns null when the file name is empty or the picture can't be loaded; the caller must test
// for it before adding the label.
QLabel* logo(const QString& file) {
  const QPixmap picture(file);
  if (picture.isNull()) {
    return nullptr;
  }
  auto* shown = new QLabel;
  shown->setProperty("kind", "receiptLogo");
  shown->setFixedSize(48, 48);
  shown->setAlignment(Qt::AlignCenter);
  // Fits the picture inside the square without distorting it: 200 by 100 becomes 48 by 24 and is
  // centred by the label.
  shown->setPixmap(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return shown;
}

QWidget* shopIdentity(const ReceiptCards::Shop& shop) {
  auto* identity = new QWidget;
  auto* column = new QVBoxLayout(identity);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceXs);
  auto* name = new QLabel(shop.name);
  name->setProperty("kind", "receiptShopName");
  name->setWordWrap(true);
  column->addWidget(name);
  // The name is always shown, but an empty address or phone gets no line, so no icon stands beside
  // blank text.
  if (!shop.address.isEmpty()) {
    column->addWidget(iconLine(ui::Icon::MapMarker, shop.address));
  }
  if (!shop.phone.isEmpty()) {
    column->addWidget(iconLine(ui::Icon::Phone, l10n::leftToRight(shop.phone)));
  }
  return identity;
}

}  // namespace

QFrame* ReceiptCards::divider() {
  auto* line = new QFrame;
  line->setProperty("kind", "divider");
  return line;
}

// The card takes ownership of `content` through its layout. An icon is shown only together with a
// title; without a title it is ignored.
QFrame* ReceiptCards::container(QWidget* content, const QString& title, std::optional<ui::Icon> icon) {
  auto* card = new QFrame;
  card->setProperty("kind", "receiptCard");
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(spaceXl, spaceXl, spaceXl, spaceXl);
  column->setSpacing(spaceMd);
  if (!title.isEmpty()) {
    auto* heading = new QHBoxLayout;
    heading->setSpacing(spaceSm);
    if (icon) {
      heading->addWidget(new IconLabel(*icon, "medium", "accent"));
    }
    heading->addWidget(label(title, "panelTitle", "ink"), 1);
    column->addLayout(heading);
    column->addWidget(divider());
  }
  column->addWidget(content);
  return card;
}

QWidget* ReceiptCards::detailText(const QString& labelText, const QString& value, Tone tone, bool wraps) {
  auto* detail = new QWidget;
  auto* column = new QVBoxLayout(detail);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(label(labelText, "caption", "muted"));
  // The dash is put in before the shade is chosen, because the Highlight test below looks at the
  // text actually shown.
  const QString text = value.isEmpty() ? QStringLiteral("-") : value;
  // Alert wins whatever the text, so even "-" turns red. Highlight colours a real value indigo but
  // leaves "-" in ink, as for Plain.
  const char* shade = tone == Tone::Alert                                       ? "danger"
                      : tone == Tone::Highlight && text != QStringLiteral("-") ? "indigo"
                                                                                : "ink";
  QLabel* shown = label(text, "noteStrong", shade);
  // A label aligns by its text's direction; a date or number would stand at the far
  // side of an Arabic page. Dates break where their text does.
  shown->setWordWrap(wraps);
  const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
  // AlignAbsolute stops Qt from mirroring left and right, so the side worked out here is the one
  // used whatever direction the text has.
  shown->setAlignment(Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  shown->setObjectName(QStringLiteral("detailValue"));
  column->addWidget(shown);
  return detail;
}

// Lays out two rows in one untitled card: logo, shop and serial badge above a divider, then the
// dates and the tax number in equal columns.
QFrame* ReceiptCards::shopAndOrder(const Shop& shop, const nlohmann::ordered_json& record) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceMd);

  auto* top = new QHBoxLayout;
  top->setSpacing(spaceMd);
  // With no usable logo nothing is added, and the shop's details start at the edge.
  if (QLabel* picture = logo(shop.logoFile)) {
    top->addWidget(picture, 0, Qt::AlignTop);
  }
  top->addWidget(shopIdentity(shop), 1);
  auto* invoice =
      new QLabel(l10n::text("inv").toUpper() + u'\n' + l10n::leftToRight(u'#' + recordText(record, "serial")));
  invoice->setProperty("kind", "receiptInvoice");
  invoice->setAlignment(Qt::AlignCenter);
  top->addWidget(invoice, 0, Qt::AlignTop);
  column->addLayout(top);
  column->addWidget(divider());

  auto* dates = new QHBoxLayout;
  dates->setSpacing(spaceXl);
  // Kept in a variable because the same display text is both shown and handed to isOverdue, so a
  // change to the display format also affects the overdue check.
  const QString due = ReceiptDates::display(recordText(record, "due_date"));
  dates->addWidget(detailText(l10n::text("date"), ReceiptDates::display(recordText(record, "date"))), 1);
  dates->addWidget(
      detailText(l10n::text("delivery_due"), due,
                 ReceiptDates::isOverdue(due, QDateTime::currentDateTime()) ? Tone::Alert : Tone::Plain),
      1);
  // Without a tax number the column is left out, and the two dates share the whole width.
  if (shop.taxNumber) {
    dates->addWidget(detailText(l10n::text("tax_reg_no"), l10n::leftToRight(*shop.taxNumber)), 1);
  }
  column->addLayout(dates);
  return container(content);
}

QWidget* ReceiptCards::financeRow(const QString& labelText, const QString& amount, const RowLook& look) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label(labelText, look.large ? "panelTitle" : "body", look.labelTone), 1);
  QLabel* shown = label(l10n::leftToRight(amount), "noteStrong", look.amountTone);
  // A total keeps its role and tone and gets a kind on top, so the large type is chosen by that
  // extra property.
  if (look.large) {
    shown->setProperty("kind", "receiptTotal");
  }
  shown->setWordWrap(false);
  row->addWidget(shown);
  return line;
}

QWidget* ReceiptCards::advanceRow(const std::optional<QString>& method, const QString& amount) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spaceSm);
  // Has no stretch of its own, so the badge follows the caption directly and the stretch further
  // down pushes the amount to the far end.
  row->addWidget(label(l10n::text("advance_paid"), "body", "text"));
  if (method) {
    auto* badge = new QLabel(method->toUpper());
    badge->setProperty("kind", "receiptPayment");
    row->addWidget(badge);
  }
  row->addStretch(1);
  // The minus belongs to the text only: an amount of "Rs 500" shows as "- Rs 500", so callers pass
  // it without a sign.
  QLabel* shown = label(l10n::leftToRight(QStringLiteral("- ") + amount), "noteStrong", "success");
  shown->setWordWrap(false);
  row->addWidget(shown);
  return line;
}

QFrame* ReceiptCards::balanceBox(double balance, const QString& amount) {
  auto* box = new QFrame;
  box->setProperty("kind", "receiptBalance");
  // Only the number decides whether the box counts as owed, while `amount` is shown as it is, so
  // the two must describe the same balance. 0 and an overpaid -50 are both not owed.
  box->setProperty("owed", balance > 0);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(spaceLg, spaceMd, spaceLg, spaceMd);
  auto* caption = new QLabel(l10n::text("balance_due"));
  caption->setProperty("role", "label");
  row->addWidget(caption, 1);
  auto* shown = new QLabel(l10n::leftToRight(amount));
  shown->setProperty("kind", "receiptBalanceAmount");
  row->addWidget(shown);
  return box;
}

QWidget* ReceiptCards::bulletPoint(const QString& text) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spaceXs);
  // Aligned to the top so that the bullet stays beside the first line when a long note wraps.
  row->addWidget(label(QStringLiteral("• "), "caption", "danger"), 0, Qt::AlignTop);
  row->addWidget(label(text, "caption", "text"), 1);
  return line;
}

// An empty list still gives the card with its title and divider, just without bullets.
QFrame* ReceiptCards::terms(const QStringList& noteTexts) {
  auto* notes = new QWidget;
  auto* column = new QVBoxLayout(notes);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceSm);
  for (const QString& note : noteTexts) {
    column->addWidget(bulletPoint(note));
  }
  return container(notes, l10n::text("note_title"), ui::Icon::ListAlt);
}

QLabel* ReceiptCards::footerBranding() {
  // Only the host of the website address is shown, without scheme or path.
  auto* footer = new QLabel(QStringLiteral("Powered by Zelvano Zoduza | ") + AppConfig::makerWebsite().host());
  footer->setProperty("role", "fine");
  footer->setProperty("tone", "faint");
  footer->setAlignment(Qt::AlignCenter);
  return footer;
}
