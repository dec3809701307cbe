/*
 * Builds the details dialog of one lens and passes its button presses on. open() makes the
 * buttons, has body() lay out a row of pills, two sections of tiles and the coatings, and then
 * shows the dialog. Money tiles stay connected to the currency provider and rewrite their text
 * when the symbol changes. The stock and edit buttons share one path, which closes the dialog and
 * then calls onAction.
 */
#include "screens/inventory/lenses/list/lens_view_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/lens_details_section.h"
#include "screens/inventory/lenses/list/lens_stock_pill.h"
#include "screens/inventory/lenses/list/model/lens_details_text.h"
#include "screens/inventory/stock_list/stock_detail_tile.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

// One line, cut with an ellipsis, the whole value in its tooltip; "—" when empty.
QWidget* textTile(const char* labelKey, const QString& value, bool strong = false) {
  const QString shown = value.trimmed().isEmpty() ? QStringLiteral("—") : value;
  auto* label = new ElidedLabel(shown, 1);
  // moneyTile finds the label again by this name, so both must use the same key.
  label->setObjectName(QString::fromLatin1(labelKey));
  label->setToolTip(shown);
  label->setProperty("role", QString::fromLatin1(strong ? "subheading" : "reading"));
  label->setProperty("tone", QStringLiteral("ink"));
  return new StockDetailTile(l10n::text(labelKey), label);
}

// A money tile whose symbol follows the shop's currency while the dialog is open.
QWidget* moneyTile(const char* labelKey, const std::optional<double>& amount, const CurrencyProvider* currency,
                   bool strong) {
  QWidget* box = textTile(labelKey, LensDetailsText::money(StockUi::currency(currency), amount), strong);
  // Without an amount the tile shows "N/A", which no symbol changes, and without a provider there
  // is nothing to follow. The label is the connection's context, so the connection ends when the
  // label is deleted.
  if (currency && amount) {
    auto* label = box->findChild<ElidedLabel*>(QString::fromLatin1(labelKey));
    QObject::connect(currency, &CurrencyProvider::currencyChanged, label, [label, amount](const QString& symbol) {
      const QString shown = LensDetailsText::money(symbol, amount);
      label->setText(shown);
      // The tooltip repeats the shown text, so both have to change together.
      label->setToolTip(shown);
    });
  }
  return box;
}

QWidget* stockTile(qint64 quantity) {
  auto* value = new QWidget;
  auto* row = new QHBoxLayout(value);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The pill and the words beside it both give the recorded quantity; changes held in the outbox
  // are not counted here.
  row->addWidget(lensStockPill(quantity));
  auto* pieces = new QLabel(LensDetailsText::pieces(quantity), value);
  pieces->setObjectName(QStringLiteral("lensPieces"));
  row->addWidget(pieces);
  row->addStretch(1);
  return new StockDetailTile(l10n::text("stock_col"), value);
}

// Pills from the reading start, wrapping onto further lines.
QWidget* pillRow(const QList<QWidget*>& pills) {
  auto* row = new QWidget;
  auto* layout = new WrapLayout(8, 8, row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setAlignedToStart(true);
  for (QWidget* pill : pills) {
    layout->addWidget(pill);
  }
  return row;
}

// A date reads day first in Arabic and Urdu too.
QString datePill(const char* labelKey, const QDateTime& time) {
  // Only the date is marked; the translated label keeps its own direction.
  return l10n::text(labelKey) + QLatin1Char(' ') + l10n::leftToRight(LensDetailsText::day(time));
}

QWidget* coatings(const QStringList& coatings) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("lensCoatings"));
  box->setProperty("role", QStringLiteral("detailTile"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(12, 10, 12, 10);
  auto* heading = new QLabel(l10n::text("coatings_label"), box);
  heading->setProperty("role", QStringLiteral("subheading"));
  layout->addWidget(heading);
  QList<QWidget*> pills;
  for (const QString& coating : coatings) {
    pills << new AppPill(coating, LensDetailsText::coatingColor(coating));
  }
  layout->addWidget(pillRow(pills));
  return box;
}

}  // namespace

QWidget* LensViewDialog::body(const LensModel& lens, const CurrencyProvider* currency) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);

  QList<QWidget*> pills{new AppPill(lens.type, LensDetailsText::kTeal)};
  // The type and both dates get a pill in any case, the brand only when it has text. Its tile
  // below still appears: "N/A" for a missing brand, a dash for an empty one.
  if (lens.brand && !lens.brand->isEmpty()) {
    pills << new AppPill(*lens.brand, LensDetailsText::kBlue);
  }
  pills << new AppPill(datePill("added_label", lens.created_at), ui::colors::muted)
        << new AppPill(datePill("last_updated_label", lens.updated_at), LensDetailsText::kAmber);
  layout->addWidget(pillRow(pills));

  // Powers, axes and diameters read left to right in Arabic and Urdu too.
  const auto numeric = [](const QString& text) { return text.isEmpty() ? text : l10n::leftToRight(text); };
  // numeric hands an empty power on untouched, because textTile turns blank text into a dash and
  // added marks could hide that it is blank. A missing diameter or axis already arrives as "N/A".
  layout->addWidget(new LensDetailsSection(
      l10n::text("lens_specifications"), ui::Icon::Eye, LensDetailsText::kTeal,
      {textTile("brand_col", LensDetailsText::brand(lens)), textTile("lens_type", lens.type),
       textTile("diameter_label", numeric(LensDetailsText::diameter(lens))),
       textTile("sph_label", numeric(lens.sphDisplay()), true), textTile("cyl_label", numeric(lens.cylDisplay()), true),
       textTile("axis_label", numeric(LensDetailsText::axis(lens))),
       textTile("add_power_label", numeric(lens.addDisplay())),
       textTile("va_label", lens.va.value_or(QStringLiteral("N/A")))},
      content));
  layout->addWidget(new LensDetailsSection(
      l10n::text("pricing_stock_section"), ui::Icon::Money, LensDetailsText::kGreen,
      {moneyTile("purchase_price_label", lens.purchase_price, currency, false),
       moneyTile("selling_price_label", lens.price, currency, true), stockTile(lens.quantity),
       textTile("supplier_label", lens.supplier)},
      content));
  // Left out when there are none, so the heading does not stand over an empty row.
  if (!lens.coatings.isEmpty()) {
    layout->addWidget(coatings(lens.coatings));
  }
  layout->addStretch(1);
  return content;
}

AppDialog* LensViewDialog::open(QWidget* context, const LensModel& lens, const CurrencyProvider* currency,
                                std::function<void(const QString& action)> onAction) {
  // The buttons are made before the dialog that takes them, so their handlers share this holder,
  // which is filled further down. A plain pointer copied here would stay null. The QPointer inside
  // turns null again once the dialog is deleted, and closeDialog then does nothing.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  const auto closeDialog = [dialog] {
    if (*dialog) {
      (*dialog)->accept();
    }
  };
  const auto handOn = [closeDialog, onAction = std::move(onAction)](const QString& action) {
    // Closing comes first, so whatever onAction opens does not stand over this dialog.
    // WA_DeleteOnClose leaves the deletion to the event loop, so the running button handler can
    // finish.
    closeDialog();
    if (onAction) {
      onAction(action);
    }
  };
  KitButton* close = AppButtons::secondary(l10n::text("close"), closeDialog, {.icon = ui::Icon::Times});
  KitButton* add = AppButtons::secondary(
      l10n::text("add_quantity_btn"), [handOn] { handOn(QStringLiteral("stock")); },
      {.color = ui::colors::success, .icon = ui::Icon::Plus});
  add->setObjectName(QStringLiteral("lensAddQuantity"));
  KitButton* edit = AppButtons::primary(
      l10n::text("edit_lens_btn").trimmed(), [handOn] { handOn(QStringLiteral("edit")); },
      {.color = ui::colors::aside, .icon = ui::Icon::Pencil});
  edit->setObjectName(QStringLiteral("lensEdit"));
  // A lens without powers has an empty subtitle, which is passed on bare instead of wrapped in
  // direction marks.
  const QString subtitle = LensDetailsText::subtitle(lens);
  *dialog = new AppDialog({.title = LensDetailsText::title(lens),
                           .subtitle = subtitle.isEmpty() ? QString() : l10n::leftToRight(subtitle),
                           .icon = ui::Icon::Eye,
                           .color = LensDetailsText::kTeal,
                           .child = body(lens, currency),
                           .actions = {close, add, edit},
                           .maxWidth = 780},
                          context);
  (*dialog)->setObjectName(QStringLiteral("lensViewDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // The dialog deletes itself when closed, so a caller that keeps this pointer should hold it in a
  // QPointer.
  return *dialog;
}
