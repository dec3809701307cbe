/*
 * Assembles a modal dialog on a card: a header band, a body area and, when there are actions, a
 * wrapping row of buttons under a rule. The header's close button and the Escape key both go
 * through requestClose(), which lets the caller's callback decide before the dialog closes itself.
 * A close event is checked against closable_ separately. The size limits are fitted to the screen
 * each time the dialog is shown.
 */
#include "widgets/app_dialog.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/band_frame.h"
#include "ui/card.h"
#include "ui/colors.h"
#include "ui/dialog_body_area.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/metrics.h"
#include "ui/tints.h"
#include "ui/wrap_layout.h"

namespace {

constexpr int kScreenMargin = 24;

}  // namespace

AppDialog::AppDialog(const Params& params, QWidget* parent)
    : CardDialog(static_cast<int>(params.maxWidth), parent), onClose_(params.onClose) {
  // The dialog deletes itself once closed, so it must be created with new, and pointers to it or
  // its widgets must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  setWindowTitle(params.title);

  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(20, 18, 20, 18);
  if (params.child != nullptr) {
    bodyLayout->addWidget(params.child);
  }
  auto* area = new DialogBodyArea(body, card());

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header(params));
  // The stretch gives the body the height that the header and the action row leave over.
  layout->addWidget(area, 1);
  if (!params.actions.isEmpty()) {
    actionRow_ = actionRow(params.actions);
    layout->addWidget(actionRow_);
  }
  // The filled action looks like the default, so it is the one Enter presses.
  for (QWidget* action : params.actions) {
    // The row may hold widgets that are not kit buttons; the cast passes over them. A button from
    // AppButtons::danger has a fill too and therefore counts.
    if (auto* button = qobject_cast<KitButton*>(action); button != nullptr && button->look().fill) {
      setConfirmButton(button);
    }
  }
}

QWidget* AppDialog::header(const Params& params) {
  // The band's corners follow the card's, which are square where nothing draws shadows.
  auto* band = new BandFrame({.stops = {QColor::fromRgba(ui::colors::surfaceTint)},
                              .topRadius = floatsOnShadow() ? ui::metrics::radiusDialog : 0.0,
                              .bottomRule = QColor::fromRgba(ui::colors::hairline)},
                             card());
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(20, 16, 12, 16);
  row->setSpacing(12);
  row->addWidget(new IconTile(params.icon,
                              {.side = 40,
                               .radius = 12,
                               .fill = QColor::fromRgba(params.color),
                               .fillEnd = ui::towardWhite(params.color, 30),
                               .glyph = Qt::white,
                               .glyphPixels = 21},
                              band));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = new ElidedLabel(params.title, 1, band);
  title_->setProperty("role", QStringLiteral("dialogTitle"));
  title_->setProperty("tone", QStringLiteral("ink"));
  titles->addWidget(title_);
  // Without a subtitle no label is created, so the title has no empty line or gap beneath it.
  if (!params.subtitle.isEmpty()) {
    subtitle_ = new ElidedLabel(params.subtitle, 2, band);
    subtitle_->setProperty("role", QStringLiteral("note"));
    subtitle_->setProperty("tone", QStringLiteral("muted"));
    titles->addWidget(subtitle_);
  }
  row->addLayout(titles, 1);
  close_ = new KitButton(
      QString(), {.content = QColor::fromRgba(ui::colors::muted), .radius = 10, .iconPixels = 18, .minHeight = 36},
      ui::Icon::Times, band);
  close_->setToolTip(l10n::text("close"));
  close_->setAccessibleName(close_->toolTip());
  // Goes through requestClose() rather than reject(), so that onClose_ and closable_ are
  // respected.
  close_->setAction([this] { requestClose(); });
  // Stays at the top when a subtitle or a wrapped line makes the titles taller.
  row->addWidget(close_, 0, Qt::AlignTop);
  return band;
}

QWidget* AppDialog::actionRow(const QList<QWidget*>& actions) {
  auto* row = new QWidget(card());
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* rule = new QFrame(row);
  rule->setProperty("kind", QStringLiteral("rule"));
  column->addWidget(rule);
  // Created without a parent: addLayout() below adopts it and makes the row the parent of its
  // buttons.
  auto* wrap = new WrapLayout(10, 8);
  wrap->setContentsMargins(20, 14, 20, 16);
  for (QWidget* action : actions) {
    wrap->addWidget(action);
  }
  column->addLayout(wrap);
  return row;
}

// A callback takes precedence over closable_ and replaces the closing: once it is set, this method
// only calls it, and the dialog stays open unless the callback closes it.
void AppDialog::requestClose() {
  if (onClose_) {
    onClose_();
  } else if (closable_) {
    reject();
  }
}

void AppDialog::keyPressEvent(QKeyEvent* event) {
  // Caught here because QDialog answers Escape with reject(), which would skip the callback and
  // closable_.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    requestClose();
    return;
  }
  CardDialog::keyPressEvent(event);
}

void AppDialog::closeEvent(QCloseEvent* event) {
  if (!closable_) {
    // An ignored close event leaves the window open.
    event->ignore();
    return;
  }
  CardDialog::closeEvent(event);
}

void AppDialog::showEvent(QShowEvent* event) {
  if (const QScreen* shown = screen()) {
    const QRect available = shown->availableGeometry();
    setMaximumHeight(static_cast<int>(available.height() * DialogBodyArea::kScreenShare));
    // A dialog wider than a small screen keeps clear of its sides.
    const int widest = available.width() - 2 * kScreenMargin;
    // Only narrows: on a screen 800 wide the limit is 752, so a card with a minimum of 900 shrinks
    // to 752 and one of 480 keeps its width. The minimum is lowered first so that it does not
    // exceed the new maximum.
    if (card()->minimumWidth() > widest) {
      card()->setMinimumWidth(widest);
      card()->setMaximumWidth(widest);
    }
  }
  CardDialog::showEvent(event);
}
