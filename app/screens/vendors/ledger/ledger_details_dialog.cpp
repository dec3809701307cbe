/*
 * Builds and opens a dialog that shows one ledger entry, with closing as its one action. open()
 * picks a colour from line.purchase, then stacks the amount band, a row for the tracking id, a row
 * for the description and, for a linked entry, a banner naming the order. The helpers return
 * widgets without a parent, and the layouts they are added to place them under the dialog's body.
 * The dialog holds no reference to the LedgerLine, since its values are turned into texts before
 * open() returns.
 */
#include "screens/vendors/ledger/ledger_details_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/vendors/ledger/ledger_line.h"
#include "screens/vendors/ledger/ledger_texts.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

// Qt's default format guesses, so a description such as "<b>10</b> boxes" would be rendered as
// markup; plain text shows it character for character. The label has no parent until a layout
// takes it.
QLabel* plainLabel(const QString& text, const char* role, const char* tone) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  // At the reading start whatever the language of the text itself.
  label->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeading) |
                      Qt::AlignAbsolute | Qt::AlignVCenter);
  label->setProperty("role", QString::fromLatin1(role));
  label->setProperty("tone", QString::fromLatin1(tone));
  return label;
}

// A blue icon tile beside a small grey label over the value.
QWidget* detailRow(ui::Icon icon, const QString& label, const QString& value) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new IconTile(icon,
                                 {.side = 36,
                                  .radius = 10,
                                  .fill = ui::withAlpha(ui::colors::accent, 10),
                                  .glyph = QColor::fromRgba(ui::colors::accent),
                                  .glyphPixels = 16}),
                    0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(plainLabel(label, "caption", "muted"));
  texts->addWidget(plainLabel(value, "body", "ink"));
  // Takes up the spare height, so the caption and a short value stay together at the top beside
  // the tile.
  texts->addStretch(1);
  layout->addLayout(texts, 1);
  return row;
}

// The amount, signed by its direction, on a band of the entry's colour.
QWidget* amountBand(const LedgerLine& line, const QString& currency, QRgb color) {
  auto* band = new DecoratedFrame({.fill = ui::withAlpha(color, 8),
                                   .border = ui::withAlpha(color, 20),
                                   .radius = 14});
  auto* layout = new QVBoxLayout(band);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(4);
  layout->addWidget(plainLabel(l10n::text("transaction_amount"), "caption", "muted"));
  // The sign has to come from `purchase`, because the amount itself is held unsigned. With
  // currency "Rs" and 125050 minor units, a purchase reads "+ Rs 1,250.50" and a payment "- Rs
  // 1,250.50".
  QLabel* amount = plainLabel(QString(line.purchase ? u'+' : u'-') + u' ' + LedgerTexts::money(currency, line.amount),
                              "heading", line.purchase ? "danger" : "success");
  amount->setObjectName(QStringLiteral("entryAmount"));
  layout->addWidget(amount);
  return band;
}

}  // namespace

AppDialog* LedgerDetailsDialog::open(QWidget* context, const LedgerLine& line, const QString& currency) {
  const QRgb color = line.purchase ? ui::colors::danger : ui::colors::success;
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  layout->addWidget(amountBand(line, currency, color));
  // An empty tracking id becomes a dash, so the row keeps its place and a value.
  layout->addWidget(detailRow(ui::Icon::Tag, l10n::text("tracking_ref_id"),
                              line.trackingId.isEmpty() ? QStringLiteral("—") : line.trackingId));
  layout->addWidget(detailRow(ui::Icon::FileText, l10n::text("description"),
                              line.description.isEmpty() ? l10n::text("no_description_provided") : line.description));
  if (line.linked()) {
    auto* banner = new StockBanner(l10n::text("linked_to_order_serial", QMap<QString, QString>{{QStringLiteral("serial"), l10n::leftToRight(line.serial)}}),
                                   ui::Icon::Link, ui::colors::aside);
    banner->setObjectName(QStringLiteral("linkedOrderBanner"));
    // The serial is part of this text, so it gets the same plain format as the labels above.
    banner->textLabel()->setTextFormat(Qt::PlainText);
    layout->addWidget(banner);
  }
  layout->addStretch(1);
  // The close button must exist before the dialog, which takes it in `actions`, yet its handler
  // needs the dialog. Both share this holder: the lambda copies the shared pointer while it is
  // still empty, and the assignment below fills it before the dialog opens and a click can arrive.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* close = AppButtons::secondary(l10n::text("close"), [dialog] { (*dialog)->reject(); });
  close->setObjectName(QStringLiteral("closeDetails"));
  *dialog = new AppDialog({.title = l10n::text(line.purchase ? "bill_outsource_details" : "payment_details"),
                                .subtitle = line.date ? LedgerTexts::moment(*line.date) : QStringLiteral("—"),
                                .icon = line.purchase ? ui::Icon::ListAlt : ui::Icon::Money,
                                .color = color,
                                .child = body,
                                .actions = {close},
                                .maxWidth = 480},
                               context);
  (*dialog)->setObjectName(QStringLiteral("ledgerDetailsDialog"));
  (*dialog)->open();
  return *dialog;
}
