/*
 * Shows one vendor record in a dialog that does not change it. show() takes the texts and the
 * balance out of the record, builds the body from the avatar, the name, a status pill and the rows
 * made by detailRow(), then wraps it in an AppDialog opened over the context. One test, a balance
 * above zero, decides the pill's wording and icon and the red or green of pill and balance. The
 * record is read once, so a later change to it does not reach an open dialog.
 */
#include "screens/vendors/vendor_details_dialog.h"

#include <memory>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/vendor_avatar.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

constexpr double kWidth = 460;

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; }

// A tinted icon tile, a small grey label and the value beside it; the value in the tone
// of `color` when that is red or green.
QWidget* detailRow(ui::Icon icon, const char* labelKey, const QString& value, QRgb color, const char* name) {
  // The row is made without a parent: its layout adopts the tile and the labels, and the caller
  // must add the row to a layout of its own, which then gives it an owner.
  auto* row = new QWidget;
  row->setObjectName(QString::fromLatin1(name));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(12);
  layout->addWidget(new IconTile(icon, {.side = 36, .radius = 10, .fill = ui::withAlpha(color, 12),
                                        .glyph = QColor::fromRgba(color), .glyphPixels = 17}));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* label = new QLabel(l10n::text(labelKey));
  label->setProperty("role", QStringLiteral("note"));
  label->setProperty("tone", QStringLiteral("muted"));
  auto* shown = new QLabel(value);
  // Each row uses this same name for its value, so a lookup has to start from the row itself, such
  // as contactRow.
  shown->setObjectName(QStringLiteral("value"));
  // Plain text keeps an address or number that contains tags from being rendered as markup.
  shown->setTextFormat(Qt::PlainText);
  shown->setWordWrap(true);
  // A label lines plain text up by the text's own direction: a number or an English
  // address would stand at the far edge of an Arabic dialog.
  shown->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                      (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  shown->setProperty("role", QStringLiteral("entry"));
  // The tone follows from the tile's colour, so accent rows keep the ordinary text colour while
  // the balance turns red or green together with its icon.
  if (color == ui::colors::danger || color == ui::colors::success) {
    shown->setProperty("tone", QLatin1String(color == ui::colors::danger ? "danger" : "success"));
  }
  texts->addWidget(label);
  texts->addWidget(shown);
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

AppDialog* VendorDetailsDialog::show(QWidget* context, const CurrencyProvider* currency,
                                     const nlohmann::ordered_json& vendor) {
  const QString name = VendorFields::text(vendor, "name");
  const qint64 balance = VendorFields::balance(vendor);
  // Zero and advances count as clear: a balance of 500 is payable and red, while 0 and -500 are
  // green.
  const bool payable = balance > 0;
  const QRgb balanceColor = payable ? ui::colors::danger : ui::colors::success;

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* identity = new QHBoxLayout;
  identity->setSpacing(14);
  identity->addWidget(new VendorAvatar(name, 56, 20));
  auto* naming = new QVBoxLayout;
  auto* title = new ElidedLabel(name.isEmpty() ? QStringLiteral("-") : l10n::ownDirection(name), 2);
  title->setObjectName(QStringLiteral("vendorName"));
  title->setTextFormat(Qt::PlainText);
  title->setProperty("role", QStringLiteral("panelTitle"));
  naming->addWidget(title);
  auto* status = new AppPill(l10n::text(payable ? "vnd_ui_status_payable" : "vnd_ui_status_clear"), balanceColor,
                             payable ? ui::Icon::History : ui::Icon::CheckCircle);
  status->setObjectName(QStringLiteral("vendorStatus"));
  naming->addWidget(status, 0, Qt::AlignLeading);
  identity->addLayout(naming, 1);
  column->addLayout(identity);
  const QString phone = VendorFields::text(vendor, "contact_number");
  // An empty number is tested before leftToRight() and becomes a dash; one that is present is
  // pinned left to right, so its groups keep their order in a right-to-left dialog.
  column->addWidget(detailRow(ui::Icon::Phone, "contact_number", phone.isEmpty() ? orDash(phone) : l10n::leftToRight(phone),
                              ui::colors::accent, "contactRow"));
  column->addWidget(detailRow(ui::Icon::MapMarker, "complete_address",
                              orDash(l10n::ownDirection(VendorFields::text(vendor, "address"))), ui::colors::accent,
                              "addressRow"));
  column->addWidget(detailRow(ui::Icon::Money, "current_balance",
                              StockUi::money(currency, TypedMoney::units(balance)), balanceColor, "balanceRow"));

  // The close button must exist before the dialog that takes it as an action, so its handler holds
  // a shared slot that is filled just below. The QPointer in that slot turns null once the dialog
  // is deleted, and the handler then does nothing.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* close = AppButtons::secondary(l10n::text("close"), [dialog] {
    if (*dialog) {
      (*dialog)->accept();
    }
  });
  *dialog = new AppDialog({.title = name.isEmpty() ? QStringLiteral("-") : name,
                           .subtitle = l10n::text("view_details"),
                           .icon = ui::Icon::Building,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {close},
                           .maxWidth = kWidth},
                          context);
  (*dialog)->setObjectName(QStringLiteral("vendorDetailsDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // As the dialog deletes itself on closing, a caller that keeps this pointer needs a guarded one.
  return *dialog;
}
