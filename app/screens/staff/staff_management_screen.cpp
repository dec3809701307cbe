/*
 * Keeps a local copy of the staff list and shows it as a grid of cards, with a spinner or an empty
 * notice in the grid's place when there is nothing to show yet. Each fetchStaff call numbers its
 * request, and showStaff takes only the answer that carries the newest number, stores the list and
 * rebuilds the cards. The cards' signals lead to the details, form and delete dialogs. The list is
 * not edited locally after a change: a successful deletion and the form's callback both go back to
 * fetchStaff.
 */
#include "screens/staff/staff_management_screen.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/staff/staff_card.h"
#include "screens/staff/staff_details_dialog.h"
#include "screens/staff/staff_form_dialog.h"
#include "screens/staff/staff_login_save.h"
#include "screens/staff/staff_message.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/column_grid_layout.h"
#include "ui/floating_message.h"
#include "ui/red_background.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

constexpr int kGap = 24;

}  // namespace

StaffManagementScreen::StaffManagementScreen(ApiService& api, QWidget* parent) : QWidget(parent), api_(api) {
  setObjectName(QStringLiteral("staffManagementScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* add = new StockHeaderButton(l10n::text("add_new_staff"), ui::Icon::Plus, [this] { showStaffFormDialog(); },
                                    true);
  add->setObjectName(QStringLiteral("addStaff"));
  layout->addWidget(new StockPageHeader({.title = l10n::text("staff_and_branches"),
                                         .subtitle = l10n::text("manage_team_branch_hint"),
                                         .icon = ui::Icon::Users,
                                         .actions = {add}}));

  auto* content = new QWidget;
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(kGap, kGap, kGap, kGap);
  spinner_ = new BusySpinner(160);
  empty_ = new StockEmpty(l10n::text("no_staff_found"), ui::Icon::Users);
  grid_ = new QWidget;
  // The column count depends on the width alone; the layout's second argument is not used.
  gridLayout_ = new ColumnGridLayout([](double width, int) { return columnsFor(width); }, kGap, grid_);
  gridLayout_->setEqualRowHeights(true);
  body->addWidget(spinner_);
  body->addWidget(empty_);
  body->addWidget(grid_);
  body->addStretch(1);
  layout->addWidget(new ClearScrollArea(content), 1);
  setLoading(false);
  // With no owner id stored, this load settles inside the constructor: loaded() goes out before
  // anyone can be connected, and isLoading() is already false.
  fetchStaff();
}

// A width equal to a limit belongs to the wider layout: 599 gives 1 column, 600 gives 2, 900 gives
// 3 and 1300 gives 4.
int StaffManagementScreen::columnsFor(double width) {
  if (width < 600) {
    return 1;
  }
  if (width < 900) {
    return 2;
  }
  return width < 1300 ? 3 : 4;
}

// Looks for the owner id first and falls back to the shop id. An empty stored value counts as
// missing, so a returned id always has text.
std::optional<QString> StaffManagementScreen::ownerId() {
  const SettingsStore& store = SettingsStore::instance();
  for (const SettingsKey<QString>* key : {&keys::ownerId, &keys::shopId}) {
    const std::optional<QString> value = store.get(*key);
    if (value && !value->isEmpty()) {
      return value;
    }
  }
  return std::nullopt;
}

void StaffManagementScreen::fetchStaff() {
  // Raised before the owner check, so that an older request still under way is outdated even if
  // this call sends nothing. After two quick calls, answer 1 meets loadNumber_ 2 and is dropped.
  const int load = ++loadNumber_;
  setLoading(true);
  const std::optional<QString> owner = ownerId();
  // Without an owner there is nothing to ask for: the list stays as it was, and loaded() is still
  // emitted for those who wait on it.
  if (!owner) {
    setLoading(false);
    emit loaded();
    return;
  }
  QCoro::connect(api_.get(StaffLoginSave::kUsersPath, Json{{"parent_id", owner->toStdString()}}), this,
                 [this, load](const ApiResult& result) { showStaff(load, result); });
}

void StaffManagementScreen::showStaff(int load, const ApiResult& result) {
  // An outdated answer leaves the spinner alone and emits nothing, because the newer load does
  // both when it settles.
  if (load != loadNumber_) {
    return;
  }
  const Json& data = result.ok() ? json_values::member(result.value().body, "data") : Json();
  // A successful object body with no "data" key means an empty list, while a "data" that is not an
  // array is a failed load: {} clears the cards, {"data": null} shows the error and keeps the
  // previous ones.
  const bool missing = result.ok() && result.value().body.is_object() && !result.value().body.contains("data");
  if (data.is_array() || missing) {
    staff_ = missing ? Json::array() : data;
    rebuildCards();
  } else {
    FloatingMessage::show(this, l10n::text("failed_load_staff"), FloatingMessage::Tone::Error);
  }
  // Must follow the update of staff_, whose size decides between the grid and the empty notice.
  setLoading(false);
  emit loaded();
}

// The id and name are copied out before the dialog opens, and the callback holds only the id, so
// it does not depend on the record or its card still existing when the user answers.
void StaffManagementScreen::deleteStaff(const Json& record) {
  const QString id = json_values::scalarText(json_values::member(record, "id")).value_or(QString());
  const QString name = json_values::optionalText(json_values::member(record, "shop_name")).value_or(QStringLiteral("Staff"));
  QCoro::connect(ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_staff"),
                                                 .text = l10n::text("confirm_delete_staff", {name}),
                                                 .icon = ui::Icon::Warning}),
                 this, [this, id](bool confirmed) {
                   if (!confirmed || id.isEmpty()) {
                     return;
                   }
                   // This also hides the grid, so no other card can be used while the deletion is
                   // under way.
                   setLoading(true);
                   QCoro::connect(api_.remove(ApiUrl::item(StaffLoginSave::kUsersPath, id)), this,
                                  [this](const ApiResult& removed) { tellDeletion(removed); });
                 });
}

void StaffManagementScreen::tellDeletion(const ApiResult& removed) {
  if (!removed.ok()) {
    // No load follows a failed deletion, so the spinner is taken down here; after a success it
    // stays until fetchStaff settles.
    setLoading(false);
    StaffMessage::show(this, l10n::text("delete_error"),
                       l10n::text("could_not_delete_staff", {StaffLoginSave::messageOf(removed.error())}), true);
    return;
  }
  FloatingMessage::show(this, l10n::text("staff_deleted_success"), FloatingMessage::Tone::Success);
  fetchStaff();
}

void StaffManagementScreen::showStaffFormDialog(std::optional<Json> existingStaff) {
  // The callback may come after the page is gone, and the pointer is null then. The list is
  // fetched again whatever the form reports.
  const QPointer<StaffManagementScreen> self(this);
  StaffFormDialog::open(this, api_, std::move(existingStaff), ownerId(), [self](bool) {
    if (self) {
      self->fetchStaff();
    }
  });
}

// Exactly one of the three widgets is visible after this call: the spinner while loading,
// otherwise the notice for an empty staff_ or the grid for a filled one.
void StaffManagementScreen::setLoading(bool loading) {
  loading_ = loading;
  spinner_->setVisible(loading);
  empty_->setVisible(!loading && staff_.empty());
  grid_->setVisible(!loading && !staff_.empty());
}

void StaffManagementScreen::rebuildCards() {
  // Taking an item out of the layout does not delete its widget, so both are deleted here. The
  // cards go at once, so this must not run inside a signal of one of them.
  while (QLayoutItem* item = gridLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const Json& record : staff_) {
    auto* card = new StaffCard(record, grid_);
    connect(card, &StaffCard::viewRequested, this, [this](const Json& shown) { StaffDetailsDialog::open(this, shown); });
    connect(card, &StaffCard::editRequested, this, [this](const Json& edited) { showStaffFormDialog(edited); });
    connect(card, &StaffCard::removeRequested, this,
            [this](const Json& removed) { deleteStaff(removed); });
    gridLayout_->addWidget(card);
  }
}

void StaffManagementScreen::paintEvent(QPaintEvent* /*event*/) {
  RedBackground::paint(*this);
  QPainter painter(this);
  // White at 230 of 255 covers about 90 percent, leaving a faint red; it has to be painted after
  // the background.
  painter.fillRect(rect(), QColor(255, 255, 255, 230));
}
