/*
 * Lays out the audit page and keeps it in step with an OwnerAuditState, which does the reading.
 * User actions in the filter bar, the retry button and the tabs call into the state; its changed()
 * signal comes back to render, which picks the spinner, the error view or the tabs. Tabs are built
 * on first use by their accessors and swapped in by place, so the code that draws them has to cope
 * with tabs that do not exist yet. The connection to changed() is made before the first load
 * starts, so no change goes unseen.
 */
#include "screens/audit/page/owner_audit_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "screens/audit/owner_audit_state.h"
#include "screens/audit/widgets/audit_discounts_tab.h"
#include "screens/audit/widgets/audit_filter_bar.h"
#include "screens/audit/widgets/audit_header_band.h"
#include "screens/audit/widgets/audit_kpi_row.h"
#include "screens/audit/widgets/audit_leaderboard_tab.h"
#include "screens/audit/widgets/audit_shifts_tab.h"
#include "screens/audit/widgets/audit_tab_bar.h"
#include "screens/audit/widgets/audit_voids_tab.h"
#include "screens/audit/widgets/staff_policies_dialog.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/sales/pos_ui.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"

namespace {

// These values are the page indexes of area_, so the pages must be inserted in this order.
enum AreaPage { Loading, Failed, Tabs };
// The values index tabs_ and must match the order of the labels given to AuditTabBar, whose chosen
// index goes straight to showTab. kTabCount has to stay last, as it bounds the loops over the
// tabs.
enum TabIndex { Leaderboard, Discounts, Voids, Shifts, kTabCount };

constexpr int kAreaMinimumHeight = 540;

QLabel* bandText(const QString& text, const char* role, const char* tone, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("role", role);
  label->setProperty("tone", tone);
  return label;
}

}  // namespace

OwnerAuditScreen::OwnerAuditScreen(OwnerAuditServices services, QWidget* parent)
    : QWidget(parent), services_(services), state_(new OwnerAuditState(services.api, this)) {
  setObjectName(QStringLiteral("ownerAuditScreen"));
  // Built from the outside in, each part under its final parent: a part polished apart and
  // then moved would be polished again with the whole of its subtree.
  auto* content = new QWidget;
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(new ClearScrollArea(content, this));
  kpis_ = new AuditKpiRow(services_.tabs.currency, content);
  tabBar_ = new AuditTabBar({{ui::Icon::Trophy, l10n::text("pos_tab_leaderboard")},
                             {ui::Icon::Tag, l10n::text("pos_tab_discounts")},
                             {ui::Icon::History, l10n::text("pos_tab_voids")},
                             {ui::Icon::Calculator, l10n::text("pos_tab_shifts")}},
                            content);
  area_ = new QStackedWidget(content);
  area_->insertWidget(Loading, new BusySpinner);
  area_->insertWidget(Failed, buildErrorView());
  // Each tab is built when first shown: a stack polishes every page it holds, so four
  // tables built at once would slow the page's opening.
  tabs_ = new QStackedWidget;
  area_->insertWidget(Tabs, tabs_);
  // One empty widget per tab fixes the indexes from the start: Shifts can be built at index 3
  // while 1 and 2 are still empty.
  for (int index = 0; index < kTabCount; ++index) {
    tabs_->addWidget(new QWidget);
  }
  // Must follow the loop above, since place looks up the widget it replaces. Nothing is drawn on
  // the tab yet, because the state starts out as loading.
  showTab(Leaderboard);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(24, 18, 24, 20);
  body->setSpacing(16);
  body->addWidget(tabBar_);
  body->addWidget(area_, 1);
  // The tabs keep room for their tables: a page taller than the window scrolls instead.
  area_->setMinimumHeight(kAreaMinimumHeight);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // buildHeader also sets filterBar_, which render uses without a null check, so this has to come
  // before the first render. kpis_ must exist here too.
  column->addWidget(new AuditHeaderBand(buildHeader(), kpis_, content));
  column->addLayout(body, 1);

  connect(tabBar_, &AuditTabBar::tabChosen, this, &OwnerAuditScreen::showTab);
  connect(state_, &OwnerAuditState::changed, this, &OwnerAuditScreen::render);
  // Shows the spinner and the initial filters at once, before any answer arrives.
  render();
  // Read apart from the four answers, so a failure here leaves the filter choices empty without
  // bringing up the error view.
  state_->loadFilters();
  state_->loadAll();
}

void OwnerAuditScreen::loadMore(OwnerAuditState::List list) {
  // New rows have already reached the tab by now, through changed() and render. The tab pointers
  // need no null check because the request comes from a tab's own signal, connected when that tab
  // was built.
  QCoro::connect(state_->loadMore(list), this, [this, list](const std::optional<AuditFailure>& failure) {
    QWidget* tab = nullptr;
    if (list == OwnerAuditState::List::Voids) {
      // finishLoadMore runs before the failure is looked at, so the tab is told of the end on each
      // outcome, including a page dropped because a newer load began.
      voids_->finishLoadMore();
      tab = voids_;
    } else {
      shifts_->finishLoadMore();
      tab = shifts_;
    }
    if (failure) {
      PosUi::snack(tab, l10n::text("pos_err_generic"), true);
    }
  });
}

void OwnerAuditScreen::decide(const QString& saleId, bool approve) {
  // The page is read again after the decision; only a failed decision is shown.
  QCoro::connect(state_->decide(saleId, approve), this, [this](const std::optional<AuditFailure>& failure) {
    if (failure) {
      PosUi::snack(this, l10n::text("pos_err_generic"), true);
    }
  });
}

QWidget* OwnerAuditScreen::buildHeader() {
  auto* header = new QWidget;
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(14);
  titleRow->addWidget(new IconTile(ui::Icon::Shield, TileLook::onBand(), header));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(bandText(l10n::text("pos_audit_title"), "bandTitle", "onBrand", header));
  titles->addWidget(bandText(l10n::text("pos_audit_subtitle"), "bandNote", "onBandSoft", header));
  titleRow->addLayout(titles, 1);
  // Decided once, while the header is built; a later change of the account type does not add or
  // remove the button on an open page.
  if (state_->mayDecide()) {
    auto* policies = new StockHeaderButton(
        l10n::text("pos_policies_button"), ui::Icon::Sliders,
        [this] { StaffPoliciesDialog::open(this, services_.api); }, false, header);
    policies->setObjectName(QStringLiteral("auditPoliciesButton"));
    titleRow->addWidget(policies, 0, Qt::AlignTop);
  }
  column->addLayout(titleRow);
  // state_ is the screen's first child, and Qt deletes children in the order they were added, so
  // the filter bar can still exist when the state is gone. The QPointer then reads null and the
  // callbacks do nothing.
  const QPointer<OwnerAuditState> state(state_);
  filterBar_ = new AuditFilterBar({.onChanged =
                                       [state](const AuditFilters& filters) {
                                         if (state) {
                                           state->setFilters(filters);
                                         }
                                       },
                                   .onRefresh =
                                       [state] {
                                         if (state) {
                                           state->loadAll();
                                         }
                                       }},
                                  header);
  column->addWidget(filterBar_);
  return header;
}

QWidget* OwnerAuditScreen::buildErrorView() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("auditErrorView"));
  auto* column = new QVBoxLayout(view);
  column->addStretch(1);
  column->addWidget(
      new IconTile(ui::Icon::Cloud, {.side = 56, .glyph = QColor::fromRgba(0xFF94A3B8), .glyphPixels = 44}, view), 0,
      Qt::AlignHCenter);
  error_ = new QLabel(view);
  error_->setObjectName(QStringLiteral("auditErrorText"));
  error_->setAlignment(Qt::AlignCenter);
  error_->setWordWrap(true);
  error_->setProperty("role", QStringLiteral("body"));
  error_->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(error_);
  auto* retry = new KitButton(l10n::text("pos_retry"), PosUi::outlineButton(), ui::Icon::Refresh, view);
  retry->setObjectName(QStringLiteral("auditRetry"));
  // Retry reads with the filters the state holds, the same ones that failed. Qt drops the clicked
  // signal's bool, as loadAll takes no argument.
  connect(retry, &QPushButton::clicked, state_, &OwnerAuditState::loadAll);
  column->addWidget(retry, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return view;
}

AuditLeaderboardTab* OwnerAuditScreen::leaderboardTab() {
  // The same pattern serves all four tabs: the member is set before place is called, because place
  // may call renderTab, which skips a tab whose member is still null.
  if (!leaderboard_) {
    leaderboard_ = new AuditLeaderboardTab(services_.tabs);
    place(Leaderboard, leaderboard_);
  }
  return leaderboard_;
}

AuditDiscountsTab* OwnerAuditScreen::discountsTab() {
  if (!discounts_) {
    discounts_ = new AuditDiscountsTab(services_.tabs);
    // The connection is made inside the null check, so it is made once; repeated calls of the
    // accessor would otherwise send each decision several times.
    connect(discounts_, &AuditDiscountsTab::decisionRequested, this, &OwnerAuditScreen::decide);
    place(Discounts, discounts_);
  }
  return discounts_;
}

AuditVoidsTab* OwnerAuditScreen::voidsTab() {
  if (!voids_) {
    voids_ = new AuditVoidsTab(services_.tabs);
    connect(voids_, &AuditVoidsTab::loadMoreRequested, this, [this] { loadMore(OwnerAuditState::List::Voids); });
    place(Voids, voids_);
  }
  return voids_;
}

AuditShiftsTab* OwnerAuditScreen::shiftsTab() {
  if (!shifts_) {
    shifts_ = new AuditShiftsTab(services_.tabs);
    connect(shifts_, &AuditShiftsTab::loadMoreRequested, this, [this] { loadMore(OwnerAuditState::List::Shifts); });
    place(Shifts, shifts_);
  }
  return shifts_;
}

// Puts a tab just built in its stand-in's place, showing the answer already there.
void OwnerAuditScreen::place(int index, QWidget* tab) {
  // The old widget is fetched before the insert, which moves it one place on. Placing Voids puts
  // the tab at 2 and the empty widget at 3; removing that one brings Shifts back to 3.
  QWidget* standIn = tabs_->widget(index);
  tabs_->insertWidget(index, tab);
  tabs_->removeWidget(standIn);
  // removeWidget only takes a widget out of the stack and leaves it alive, so it has to be deleted
  // here.
  delete standIn;
  // A tab built after the answers arrived missed the render that showed them, so it is filled now.
  // During a load or after a failure it stays unfilled until the next successful render.
  if (hasAnswer()) {
    renderTab(index);
  }
}

void OwnerAuditScreen::showTab(int index) {
  switch (index) {
    case Leaderboard:
      tabs_->setCurrentWidget(leaderboardTab());
      break;
    case Discounts:
      tabs_->setCurrentWidget(discountsTab());
      break;
    case Voids:
      tabs_->setCurrentWidget(voidsTab());
      break;
    case Shifts:
      tabs_->setCurrentWidget(shiftsTab());
      break;
    default:
      break;
  }
}

// True in the one case where render shows the tabs. After a failed reload it is false even though
// the state still holds the earlier answers.
bool OwnerAuditScreen::hasAnswer() const { return !state_->isLoading() && !state_->errorKey(); }

// Shows the answer on the tab, if it has been built.
void OwnerAuditScreen::renderTab(int index) {
  const OwnerAuditState& state = *state_;
  switch (index) {
    case Leaderboard:
      if (leaderboard_) {
        leaderboard_->showAnswer(state.summary());
      }
      break;
    case Discounts:
      if (discounts_) {
        discounts_->showAnswer(state.leakage(), state.mayDecide());
      }
      break;
    case Voids:
      if (voids_) {
        voids_->showAnswer(state.voids());
      }
      break;
    case Shifts:
      if (shifts_) {
        // The terminal choices come from a separate read and may arrive after the shifts; the
        // changed() that follows them draws this tab again with the full list.
        shifts_->showAnswer(state.shifts(), state.terminalChoices());
      }
      break;
    default:
      break;
  }
}

void OwnerAuditScreen::render() {
  const OwnerAuditState& state = *state_;
  // The filter bar and key figures are updated before the early returns, so they follow the state
  // during a load or a failure too. The figures then come from the last load that succeeded, or
  // from null before there was one.
  filterBar_->setState(state.filters(), state.staffChoices(), state.terminalChoices(), state.isLoading());
  kpis_->showSummary(state.summary());
  if (state.isLoading()) {
    area_->setCurrentIndex(Loading);
    return;
  }
  // Loading is tested first and loadAll clears the key, so a retry replaces the error view with
  // the spinner.
  if (state.errorKey()) {
    error_->setText(Localizer::instance().text(*state.errorKey()));
    area_->setCurrentIndex(Failed);
    return;
  }
  // Hidden tabs are refreshed as well, so showTab can switch to a built tab without drawing it
  // again.
  for (int index = 0; index < kTabCount; ++index) {
    renderTab(index);
  }
  area_->setCurrentIndex(Tabs);
}
