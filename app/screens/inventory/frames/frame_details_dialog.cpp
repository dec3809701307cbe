/*
 * Builds a read-only dialog from one frame and leads its buttons on to the edit page or to a stock
 * change. The button handlers hold their own copies, close the dialog first and then carry on over
 * the caller's widget, which is tracked by a QPointer because it may be gone by then. The stock
 * path is a coroutine: it waits for the amount, sends the change, runs the opener's callback and
 * only then shows a note. The values shown are not refreshed, so the callback is the opener's
 * chance to reload its own data.
 */
#include "screens/inventory/frames/frame_details_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/add_frame_screen.h"
#include "screens/inventory/frames/frame_stock_pill.h"
#include "screens/inventory/frames/model/frame_stock_request.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/frames/update_stock_dialog.h"
#include "screens/inventory/stock_list/stock_detail_tile.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

constexpr QRgb kIndigo = 0xFF6366F1;

// The direction marks are taken off for the test only: text made of nothing but marks and blanks
// becomes a dash, while other text is returned unchanged with its marks.
QString orDash(const QString& text) {
  return l10n::withoutLeftToRightMarks(text).trimmed().isEmpty() ? QStringLiteral("—") : text;
}

// A size or a telephone number reads left to right in Arabic and Urdu too.
QString code(const QString& text) { return text.isEmpty() ? text : l10n::leftToRight(text); }

// Compares the stored value exactly, case included: "Male" gives the text of key "male", while
// "male" or a value outside the three comes back as it was stored.
QString genderLabel(const QString& gender) {
  for (const auto& [value, key] : {std::pair{"Male", "male"}, std::pair{"Female", "female"},
                                   std::pair{"Unisex", "unisex"}}) {
    if (gender == QLatin1String(value)) {
      return Localizer::instance().text(QString::fromLatin1(key));
    }
  }
  return gender;
}

// The label is made without a parent, so whoever receives it has to take it over; here that is a
// detail tile.
QWidget* valueText(const QString& text, bool bold = false) {
  auto* value = new ElidedLabel(orDash(text), 2);
  value->setProperty("role", QString::fromLatin1(bold ? "subheading" : "reading"));
  value->setProperty("tone", QStringLiteral("ink"));
  return value;
}

}  // namespace

// The shop's day: the backend writes its times in UTC.
QString FrameDetailsDialog::dayText(const QDateTime& time) {
  // The shift to local time can change the day: 23:30 UTC on 4 March reads 5/3 at two hours ahead.
  // An invalid time gives no text.
  return time.toLocalTime().toString(QStringLiteral("d/M/yyyy"));
}

// QString::number ignores the locale, so 1234.5 reads "1234.50" in whatever language the screen
// uses.
QString FrameDetailsDialog::money(const CurrencyProvider* currency, double amount) {
  return StockUi::currency(currency) + QLatin1Char(' ') + QString::number(amount, 'f', 2);
}

QWidget* FrameDetailsDialog::body(const FrameServices& services, const FrameModel& frame) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);

  auto* pills = new QHBoxLayout;
  pills->setSpacing(8);
  // The type pill stays even when the type is blank, then as a dash; shape and gender get a pill
  // only when they are filled.
  pills->addWidget(new AppPill(orDash(frame.frame_type), kIndigo));
  if (!frame.shape.isEmpty()) {
    pills->addWidget(new AppPill(frame.shape, ui::colors::accent));
  }
  if (!frame.gender.isEmpty()) {
    pills->addWidget(new AppPill(genderLabel(frame.gender), ui::colors::muted));
  }
  pills->addWidget(FrameStockPill::make(frame, true));
  pills->addStretch(1);
  layout->addLayout(pills);

  const CurrencyProvider* currency = services.currency;
  // The order here is the order on screen, since the loop below derives each tile's cell from its
  // index.
  const QList<std::pair<const char*, QWidget*>> tiles{
      {"color_col", valueText(frame.color)},
      {"size_col", valueText(code(frame.size))},
      {"purchase_price", valueText(money(currency, frame.purchase_price))},
      {"selling_price", valueText(money(currency, frame.selling_price), true)},
      {"stock_col", FrameStockPill::make(frame, true)},
      {"minimum_stock_level", valueText(QString::number(frame.min_stock_level))},
      {"sold_col", valueText(QString::number(frame.total_sold))},
      {"revenue_col", valueText(money(currency, frame.total_revenue), true)},
      {"supplier_col", valueText(frame.supplier_name)},
      {"contact_col", valueText(code(frame.supplier_contact))}};
  auto* grid = new QGridLayout;
  grid->setSpacing(10);
  for (int i = 0; i < tiles.size(); ++i) {
    const QString label = Localizer::instance().text(QString::fromLatin1(tiles[i].first));
    // Three tiles to a row: index 4 lands in row 1, column 1, and the tenth tile, index 9, stands
    // alone in row 3, column 0.
    grid->addWidget(new StockDetailTile(label, tiles[i].second), i / 3, i % 3);
  }
  // Equal stretch shares spare width evenly among the columns, even though the last row fills just
  // one of them.
  for (int column = 0; column < 3; ++column) {
    grid->setColumnStretch(column, 1);
  }
  layout->addLayout(grid);

  if (!frame.description.isEmpty()) {
    auto* heading = new QLabel(l10n::text("description"), content);
    heading->setProperty("role", QStringLiteral("subheading"));
    layout->addWidget(heading);
    auto* text = new QLabel(frame.description, content);
    text->setWordWrap(true);
    text->setProperty("role", QStringLiteral("detailTile"));
    layout->addWidget(text);
  }
  // A minimum of 0 turns the warning off, even with no stock left. With a minimum of 5, a stock of
  // 5 already warns and 6 does not.
  const bool low = frame.min_stock_level >= 1 && frame.stock_quantity <= frame.min_stock_level;
  layout->addWidget(low ? new StockBanner(l10n::text("low_stock_warning"), ui::Icon::Warning, ui::colors::danger)
                        : new StockBanner(l10n::text("frame_detail_tip"), ui::Icon::InfoCircle, ui::colors::accent));
  auto* dates = new QHBoxLayout;
  dates->addWidget(new AppPill(l10n::text("added_label") + QLatin1Char(' ') + dayText(frame.created_at),
                               ui::colors::muted, ui::Icon::Calendar));
  dates->addWidget(new AppPill(l10n::text("last_updated_label") + QLatin1Char(' ') + dayText(frame.updated_at),
                               ui::colors::muted, ui::Icon::Refresh));
  dates->addStretch(1);
  layout->addLayout(dates);
  return content;
}

AppDialog* FrameDetailsDialog::viewFrame(QWidget* context, FrameServices services, const FrameModel& frame,
                                         std::function<void()> onUpdated) {
  // The buttons have to exist before the dialog that takes them, so their handlers share this
  // holder, which is filled further down. The QPointer inside it turns null once the dialog has
  // deleted itself.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  const QPointer<QWidget> caller(context);
  const auto closeDialog = [dialog] {
    if (*dialog) {
      (*dialog)->accept();
    }
  };
  KitButton* close = AppButtons::secondary(l10n::text("close"), closeDialog);
  close->setToolTip(l10n::text("close"));
  // The handler captures by value: `frame` is a reference that need not outlive this call, whereas
  // the click comes later.
  KitButton* edit = AppButtons::secondary(
      l10n::text("edit_frame_details_btn"),
      [=] {
        closeDialog();
        if (caller) {
          AddFrameScreen::open(caller, services, frame, onUpdated);
        }
      },
      {.icon = ui::Icon::Pencil});
  edit->setToolTip(l10n::text("edit_frame_details_btn"));
  KitButton* add = AppButtons::primary(
      l10n::text("add_quantity_btn"),
      [=] {
        closeDialog();
        if (caller) {
          // A QCoro task starts at once and runs on after its Task object is destroyed, so letting
          // `updating` go out of scope does not cancel the stock change.
          QCoro::Task<> updating = updateFrameStock(caller, services, frame, onUpdated);
        }
      },
      {.icon = ui::Icon::Plus});
  add->setToolTip(l10n::text("add_quantity_btn"));
  *dialog = new AppDialog({.title = frame.brand + QLatin1Char(' ') + frame.model_number,
                           .subtitle = l10n::text("view_frame_details"),
                           .icon = ui::Icon::Eye,
                           .color = kIndigo,
                           .child = body(services, frame),
                           .actions = {close, edit, add},
                           .maxWidth = 700},
                          context);
  (*dialog)->setObjectName(QStringLiteral("frameDetailsDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // The dialog deletes itself on closing, so a caller that keeps this pointer longer needs a
  // QPointer.
  return *dialog;
}

// Services, frame and callback are taken by value because the coroutine uses them after it has
// been suspended, when references to the caller's objects could dangle.
QCoro::Task<> FrameDetailsDialog::updateFrameStock(QWidget* context, FrameServices services, FrameModel frame,
                                                   std::function<void()> onUpdated) {
  const QPointer<QWidget> caller(context);
  QCoro::Task<std::optional<StockUpdateResult>> asking = UpdateStockDialog::ask(context, frame);
  const std::optional<StockUpdateResult> change = co_await std::move(asking);
  // No change means the stock dialog was left without an answer: nothing is sent and neither note
  // nor callback follows.
  if (!change) {
    co_return;
  }
  QCoro::Task<FrameStockRequest::Outcome> sending = FrameStockRequest::send(
      services.api, services.connectivity, frame, change->delta, FrameStockRequest::Path::Details);
  const FrameStockRequest::Outcome outcome = co_await std::move(sending);
  using Kind = FrameStockRequest::Outcome::Kind;
  // A change kept for later counts like one already made. The callback runs before the check on
  // the caller, so the opener hears of it even when the widget is gone; the callback must
  // therefore guard whatever it touches.
  if ((outcome.kind == Kind::Updated || outcome.kind == Kind::Kept) && onUpdated) {
    onUpdated();
  }
  // The widget may have been destroyed during either wait, and the notes below need it.
  if (!caller) {
    co_return;
  }
  switch (outcome.kind) {
    case Kind::NoInternet:
      showNote(caller, {l10n::text("internet_req_stock"), InventoryNote::Tone::Orange});
      break;
    case Kind::Failed:
      showNote(caller, {l10n::text("stock_update_failed", {outcome.error}), InventoryNote::Tone::Red});
      break;
    case Kind::Kept:
      showNote(caller, {l10n::text("stock_update_held"), InventoryNote::Tone::Orange});
      break;
    case Kind::Updated:
      // The sign picks the word and the number is shown without it: a delta of -3 reads as
      // decreased by 3.
      showNote(caller, {l10n::text("stock_update_success", {l10n::text(change->delta < 0 ? "decreased" : "increased"),
                                                             QString::number(qAbs(change->delta))}),
                        InventoryNote::Tone::Green});
      break;
  }
}
