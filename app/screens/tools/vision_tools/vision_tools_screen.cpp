/*
 * Keeps the search text, the selection and the two views below the hero in step. selected_ records
 * which calculator is open; _select changes it, switches the panel and rebuilds the rail, while
 * typing rebuilds the rail alone. A choice in the rail and Enter in the search box both go through
 * _select. The panel keeps its calculator even when a search has removed that one from the rail.
 */
#include "vision_tools_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "calc_rail.h"
#include "l10n/localizer.h"
#include "models/calc_registry.h"
#include "screens/calc_host.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "vision_tools_hero.h"
#include "widgets/app_search_field.h"

namespace {

std::vector<CalcInfo> matches(const QString& query) {
  return filterCalculators(query, [](const QString& key) { return Localizer::instance().text(key); });
}

}  // namespace

// Members are initialised in the order the class declares them: the hero needs search_ and the
// panel needs selected_, so those two must stay declared earlier. The panel's line relies on
// initialCalculator giving an id the registry knows.
VisionToolsScreen::VisionToolsScreen(const Options& options, QWidget* parent)
    : QWidget(parent),
      selected_(initialCalculator(options.initialId)),
      search_(new AppSearchField(l10n::text("oc_search_hint"), [this](const QString&) { refreshRail(); })),
      hero_(new VisionToolsHero(options.pushed, search_, this)),
      rail_(new CalcRail(this)),
      panel_(new CalcHost(*findCalculator(selected_), options.currency, this)) {
  setProperty("kind", QStringLiteral("canvas"));
  setAttribute(Qt::WA_StyledBackground);
  // The screen holds the focus when it opens, so Ctrl+F works before any click.
  setFocusPolicy(Qt::StrongFocus);
  search_->clearButton()->setToolTip(l10n::text("oc_clear"));
  search_->editor()->installEventFilter(this);
  connect(search_->editor(), &QLineEdit::returnPressed, this, &VisionToolsScreen::selectFirstMatch);
  connect(hero_, &VisionToolsHero::backRequested, this, &VisionToolsScreen::backRequested);
  connect(rail_, &CalcRail::activated, this, &VisionToolsScreen::_select);
  auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  // The shortcut works only while the focus is on this screen or a widget inside it, not elsewhere
  // in the window.
  find->setContext(Qt::WidgetWithChildrenShortcut);
  connect(find, &QShortcut::activated, this, [this] {
    search_->editor()->setFocus(Qt::ShortcutFocusReason);
    search_->editor()->selectAll();
  });

  auto* body = new QHBoxLayout;
  body->setContentsMargins(16, 16, 0, 0);
  body->setSpacing(4);
  body->addWidget(rail_);
  body->addWidget(panel_, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(hero_);
  column->addLayout(body, 1);
  refreshRail();
}

void VisionToolsScreen::_select(const QString& id) {
  const std::optional<CalcInfo> info = findCalculator(id);
  // Choosing the calculator that is already open stops here and does not reach the panel.
  if (!info || id == selected_) {
    return;
  }
  selected_ = id;
  panel_->select(*info);
  refreshRail();
}

void VisionToolsScreen::refreshRail() {
  // The list is built anew; where it was scrolled to stays.
  QScrollBar* bar = rail_->scrollArea()->verticalScrollBar();
  const int scrolled = bar->value();
  rail_->setEntries(matches(search_->editor()->text()), selected_);
  // A scroll bar limits the value to its range, so a position beyond the end of a shorter list
  // becomes the last one possible.
  bar->setValue(scrolled);
}

void VisionToolsScreen::selectFirstMatch() {
  const std::vector<CalcInfo> found = matches(search_->editor()->text());
  if (!found.empty()) {
    _select(found.front().id);
  }
}

bool VisionToolsScreen::eventFilter(QObject* watched, QEvent* event) {
  // Escape is consumed only while there is text to clear; with an empty box it goes on to its
  // usual handling.
  if (watched == search_->editor() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->editor()->text().isEmpty()) {
    search_->editor()->clear();
    refreshRail();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void VisionToolsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At scale 1 a width of 1200 gives the 318 rail and 1199 the 280 one.
  const bool wide = width() >= ui::scaled(this, kWideBody);
  rail_->setFixedWidth(ui::scaledPixels(this, wide ? kWideRail : kNarrowRail));
}

void VisionToolsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing takes the focus and scrolls; coming back later leaves both as they
  // were.
  if (shown_) {
    return;
  }
  shown_ = true;
  setFocus(Qt::OtherFocusReason);
  // Once laid out, the selected item is brought into view.
  QTimer::singleShot(0, rail_, &CalcRail::scrollToSelected);
}
