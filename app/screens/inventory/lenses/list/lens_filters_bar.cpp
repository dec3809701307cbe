/*
 * Lays out the search, the two filter pills, the refresh button and the result count, and passes
 * what the user does to the given callbacks. The list pushes its state in through setShown, which
 * relabels the pills and refills their menus; a pick only calls back, and the pill changes when
 * the list calls setShown again. Width alone decides between one line and two: resizeEvent watches
 * the limit and arrange moves the same widgets between the two row layouts.
 */
#include "screens/inventory/lenses/list/lens_filters_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/model/lens_filter_choice.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_search_field.h"

namespace {

constexpr int kMenuMostHeight = 420;
constexpr int kSearchLeastWidth = 220;

}  // namespace

LensFiltersBar::LensFiltersBar(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  search_ = new AppSearchField(l10n::text("search_lens_by_brand_hint"), [this](const QString& text) {
    // Callbacks are optional, and calling an empty std::function would throw.
    if (actions_.searchChanged) {
      actions_.searchChanged(text);
    }
  }, this);
  // The search gives up width before the pills and the count do, in every language.
  search_->setMinimumWidth(kSearchLeastWidth);
  brand_ = pill(QStringLiteral("brandFilter"), ui::Icon::Tag);
  type_ = pill(QStringLiteral("typeFilter"), ui::Icon::Filter);
  refresh_ = AppButtons::rowIcon(ui::Icon::Refresh, ui::colors::accent, [this] {
    if (actions_.refresh) {
      actions_.refresh();
    }
  }, l10n::text("refresh"), this);
  refresh_->setObjectName(QStringLiteral("refreshLenses"));
  count_ = new QLabel(this);
  count_->setProperty("tone", QStringLiteral("muted"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  firstLine_ = new QHBoxLayout;
  secondLine_ = new QHBoxLayout;
  column->addLayout(firstLine_);
  column->addLayout(secondLine_);
  // Puts the widgets into the row layouts for the first time; resizeEvent switches to two lines
  // later if the bar turns out narrow.
  arrange(true);
}

QToolButton* LensFiltersBar::pill(const QString& objectName, ui::Icon icon) {
  auto* button = new QToolButton(this);
  button->setObjectName(objectName);
  button->setProperty("kind", QStringLiteral("filterPill"));
  // The button has no click action of its own, so a press opens the menu at once.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIcon(ui::icon(icon, ui::colors::muted));
  auto* menu = new QMenu(button);
  menu->setMaximumHeight(kMenuMostHeight);
  button->setMenu(menu);
  return button;
}

void LensFiltersBar::setShown(const Shown& shown) {
  showPill(brand_, shown.brandOptions, shown.brand, "brand_col", actions_.brandChosen);
  showPill(type_, shown.typeOptions, shown.type, "lens_type", actions_.typeChosen);
  // The count is grouped the English way whatever the display language: 12345 reads "12,345".
  count_->setText(l10n::text("found_results", {l10n::leftToRight(QLocale(QLocale::English).toString(shown.total))}));
}

void LensFiltersBar::showPill(QToolButton* pill, const QStringList& options, const QString& chosen,
                              const char* labelKey, const std::function<void(const QString&)>& chosenAction) {
  pill->setText(LensFilterChoice::caption(options, chosen, l10n::text(labelKey)));
  pill->setToolTip(l10n::text(labelKey));
  pill->setProperty("active", LensFilterChoice::active(options, chosen));
  // A style sheet does not pick up a changed dynamic property by itself; polishing again makes the
  // new "active" value show.
  pill->style()->unpolish(pill);
  pill->style()->polish(pill);
  QMenu* menu = pill->menu();
  menu->clear();
  // The tick follows the value LensFilterChoice resolves from the options, not the raw choice.
  const QString shownValue = LensFilterChoice::shown(options, chosen);
  for (const QString& option : options) {
    QAction* entry = menu->addAction(LensFilterChoice::label(option));
    entry->setCheckable(true);
    entry->setChecked(option == shownValue);
    connect(entry, &QAction::triggered, this, [chosenAction, option] {
      if (chosenAction) {
        chosenAction(option);
      }
    });
  }
}

void LensFiltersBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool oneRow = event->size().width() >= kOneRowWidth;
  // Rearranges only when the limit is crossed, not on each resize step: 860 stands in one row, 859
  // in two.
  if (oneRow != oneRow_) {
    arrange(oneRow);
  }
}

void LensFiltersBar::arrange(bool oneRow) {
  oneRow_ = oneRow;
  // A widget may sit in either line, and removeWidget does nothing for one the layout does not
  // hold. The widgets remain children of the bar throughout.
  for (QWidget* part : {static_cast<QWidget*>(search_), static_cast<QWidget*>(brand_), static_cast<QWidget*>(type_),
                        static_cast<QWidget*>(refresh_), static_cast<QWidget*>(count_)}) {
    firstLine_->removeWidget(part);
    secondLine_->removeWidget(part);
  }
  // With the widgets out, only the stretch of an earlier two-line arrangement can remain. takeAt
  // passes its ownership to the caller, so it is deleted here; otherwise stretches would pile up
  // with each switch.
  while (QLayoutItem* spacer = secondLine_->takeAt(0)) {
    delete spacer;
  }
  firstLine_->addWidget(search_, 1);
  QBoxLayout* pills = oneRow ? firstLine_ : secondLine_;
  // In two lines refresh stays beside the search; in one row it comes after the pills, which is
  // why it is added at two different points.
  if (!oneRow) {
    firstLine_->addWidget(refresh_);
  }
  pills->addWidget(brand_);
  pills->addWidget(type_);
  if (oneRow) {
    firstLine_->addWidget(refresh_);
  }
  pills->addWidget(count_);
  if (!oneRow) {
    // Takes up the spare width, so the pills and the count stay together at the start of the line.
    secondLine_->addStretch(1);
  }
}
