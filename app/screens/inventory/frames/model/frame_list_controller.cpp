/*
 * Holds one page of frames with its search, type filter, sort order and selection, and carries out
 * the deletes, stock changes and barcode saves made on them. Reads go through fetchFrames(), which
 * swaps in the new rows only when a whole page was read and it is still the newest load. Listeners
 * redraw on changed() and show messages from noted(). Each coroutine that waits on the network
 * holds a QPointer to the controller and checks it before touching members again, since the screen
 * may close meanwhile.
 */
#include "screens/inventory/frames/model/frame_list_controller.h"

#include <algorithm>

#include <QDebug>
#include <QPointer>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/frames/model/frame_stock_request.h"
#include "screens/inventory/frames/model/frame_stock_state.h"
#include "services/http/server_message.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"
#include "services/inventory/held_stock_changes.h"
#include "services/inventory/item_deletions.h"
#include "services/http/api_url.h"
#include "services/http/connectivity_check.h"
#include "services/http/read_failure.h"
#include "services/inventory/barcode_save.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

const QString kFrames = QStringLiteral("/api/inventory/frames");

struct LoadedPage {
  QList<FrameModel> rows;
  qint64 total = 0;
};

// The page an answer holds, nothing when it holds no "data" list, or why it cannot be read.
std::variant<std::monostate, LoadedPage, QString> readPage(const Json& body) {
  // Each key is tested before it is read, because indexing a const JSON object with a missing key
  // is undefined. An answer without the list is not reported as an error: the caller keeps the
  // rows it has.
  if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) {
    return std::monostate{};
  }
  LoadedPage page;
  for (const Json& row : body["data"]) {
    // One unreadable row rejects the whole page, so a list with silent gaps is never shown.
    if (!row.is_object()) {
      return QStringLiteral("a frame row is not an object");
    }
    const RecordRead<FrameModel> frame = FrameModel::fromJson(row);
    if (!frame.ok()) {
      return frame.error();
    }
    page.rows.append(frame.value());
  }
  // The total is looked for in pageInfo first, then at the top level. With neither, the rows
  // received are counted: 20 rows and no total give 20. A total that is present but not an
  // integer, such as "40" or null, fails the page.
  const Json* total = nullptr;
  if (body.contains("pageInfo") && body["pageInfo"].is_object() && body["pageInfo"].contains("total")) {
    total = &body["pageInfo"]["total"];
  } else if (body.contains("total")) {
    total = &body["total"];
  }
  if (!total) {
    page.total = page.rows.size();
  } else if (total->is_number_integer()) {
    page.total = total->get<qint64>();
  } else {
    return QStringLiteral("the total is not a whole number");
  }
  return page;
}

}  // namespace

// A frame without a valid date gives an empty text. A frame added at 23:30 UTC falls on the next
// day in a shop three hours ahead.
QString FrameListController::dayAdded(const FrameModel& frame) {
  // The backend writes its times in UTC; the shop's day is the local one.
  return frame.created_at.isValid() ? frame.created_at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// sortBy() stores a table column and currentSortKey() uses it as an index here, so this order has
// to follow the table's columns.
const QStringList& FrameListController::sortKeys() {
  static const QStringList keys{"brand",         "model_number",   "color",     "size",
                                "frame_type",    "selling_price", "stock_quantity", "date_added"};
  return keys;
}

FrameListController::FrameListController(ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                                         QObject* parent)
    : QObject(parent),
      api_(api),
      connectivity_(std::move(connectivity)),
      settledSearch_([this](const QString& query) {
        // The task is dropped on purpose of nothing waiting for it: a QCoro task starts at once
        // and runs on after its handle is gone. A settled search returns to page 1, ordered by
        // date added.
        QCoro::Task<> searching = fetchFrames(1, pageSize_, query, QStringLiteral("date_added"), currentSortDir());
      }) {}

// Adds up the loaded page, not every frame the server counts in total_; the two counts below work
// on the same rows.
qint64 FrameListController::unitsInStock() const {
  qint64 units = 0;
  for (const FrameModel& frame : rows_) {
    units += frame.stock_quantity;
  }
  return units;
}

int FrameListController::lowStockCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const FrameModel& frame) {
    return frameStockState(frame.stock_quantity, frame.min_stock_level) == FrameStockState::Low;
  }));
}

int FrameListController::outOfStockCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const FrameModel& frame) {
    return frameStockState(frame.stock_quantity, frame.min_stock_level) == FrameStockState::Out;
  }));
}

QCoro::Task<> FrameListController::fetchFrames(int page, std::optional<int> limit, std::optional<QString> query,
                                               QString sortBy, QString sortDir) {
  QPointer<FrameListController> self = this;
  // The ticket tells this load from later ones. Each way out that still has the controller must
  // call loads_.end() once to match it.
  const quint64 load = loads_.start();
  emit changed();
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  // Without a shop id nothing is sent, but the code below still ends the load and announces it.
  if (userId.isEmpty()) {
    note(l10n::text("user_not_found_log_in_again"), Tone::Plain);
  } else {
    // Read before the request, so a failure is explained by the network as it was when the request
    // was made.
    const bool online = hasNetwork(connectivity_.get());
    // Asked without a network too: the answer kept from an earlier visit is better than
    // an empty list.
    Json params{{"page", page},
                {"limit", limit.value_or(pageSize_)},
                {"q", query.value_or(search_).toStdString()},
                {"sortBy", sortBy.toStdString()},
                {"sortDir", sortDir.toStdString()},
                {"user_id", userId.toStdString()}};
    // The filter is sent only for a real type; the entry for all types is a choice of the menu,
    // not a value to search for.
    if (chosenType_ != QLatin1String(kAllTypes)) {
      params["frame_type"] = chosenType_.toStdString();
    }
    QCoro::Task<ApiResult> getting = api_.get(kFrames, std::move(params));
    const ApiResult result = co_await std::move(getting);
    if (!self) {
      co_return;
    }
    // A newer load has started, for instance by more typing in the search, so this answer must not
    // overwrite its rows.
    if (!loads_.isNewest(load)) {
      loads_.end();
      co_return;
    }
    // Starts as monostate, which neither branch below acts on: the rows stay and no further note
    // is sent.
    std::variant<std::monostate, LoadedPage, QString> read;
    if (const std::optional<ReadFailure> unread = readFailureOf(result)) {
      // No copy of this page was kept: the rows held stay, and the note says whether the
      // network or the shop's server is at fault.
      emit noted(InventoryNote::ofUnreadList(*unread));
    } else if (!result.ok()) {
      read = serverMessage(result.error());
    } else {
      read = readPage(result.value().body);
    }
    if (const auto* failure = std::get_if<QString>(&read)) {
      if (online) {
        note(l10n::text("error_fetching_frames", {*failure}), Tone::Red);
      } else {
        note(l10n::text("no_internet_connection"), Tone::Orange);
      }
    } else if (auto* loaded = std::get_if<LoadedPage>(&read)) {
      // Rows, total and page number change together and only here. If page 3 fails to load from
      // page 2, page_ stays 2 and nextPage() asks for 3 again.
      rows_ = std::move(loaded->rows);
      total_ = loaded->total;
      page_ = page;
      updateTypeOptions();
    }
  }
  loads_.end();
  // Reread after failed loads too, since the held changes are kept on this side and do not depend
  // on the server's answer.
  readHeldChanges();
  emit changed();
}

void FrameListController::readHeldChanges() {
  held_ = HeldStockChanges::of(FrameStockRequest::path(), "frameId");
}

// search_ changes at once while the request waits for the typing to settle, so a sort or page
// change in between already uses the new text.
void FrameListController::searchChanged(const QString& text) {
  search_ = text;
  settledSearch_.edit(text);
}

QCoro::Task<> FrameListController::sortBy(int column) {
  // Must run before sortColumn_ is assigned, as it compares with the previous column. The first
  // click on a column sorts ascending, a second descending, and another column starts ascending
  // again.
  sortAscending_ = sortColumn_ == column ? !sortAscending_ : true;
  sortColumn_ = column;
  emit changed();
  return fetchFrames(1, pageSize_, search_, currentSortKey(), currentSortDir());
}

// Page 1 is asked for because the old page number belongs to another set of rows. The order goes
// back to date added, in the direction last used.
QCoro::Task<> FrameListController::chooseType(QString type) {
  chosenType_ = std::move(type);
  emit changed();
  return fetchFrames(1, pageSize_, search_, QStringLiteral("date_added"), currentSortDir());
}

// Checks no bound, so the caller must offer it only above page 1; nextPage() likewise relies on a
// further page existing.
QCoro::Task<> FrameListController::previousPage() {
  return fetchFrames(page_ - 1, pageSize_, search_, currentSortKey(), currentSortDir());
}

QCoro::Task<> FrameListController::nextPage() {
  return fetchFrames(page_ + 1, pageSize_, search_, currentSortKey(), currentSortDir());
}

// The page number means nothing under another size: 80 frames make four pages of 20 but only two
// of 50, so the list starts over at page 1.
QCoro::Task<> FrameListController::choosePageSize(int size) {
  pageSize_ = size;
  return fetchFrames(1, pageSize_, search_, currentSortKey(), currentSortDir());
}

// Asks for the newest frames first whatever the table is sorted by; the search and the type filter
// still apply.
QCoro::Task<> FrameListController::refresh() {
  return fetchFrames(1, pageSize_, search_, QStringLiteral("date_added"), QStringLiteral("desc"));
}

QCoro::Task<> FrameListController::reloadFirstPage() { return fetchFrames(1); }

QCoro::Task<> FrameListController::reloadCurrentPage() { return fetchFrames(page_); }

void FrameListController::setSelected(const QString& id, bool selected) {
  selection_.set(id, selected);
  emit changed();
}

// The two directions differ in reach: selecting adds the rows of the loaded page, while clearing
// also drops what was selected on other pages.
void FrameListController::setAllSelected(bool selected) {
  if (selected) {
    selection_.setEach(rows_, true);
  } else {
    selection_.clear();
  }
  emit changed();
}

bool FrameListController::allInViewSelected() const { return selection_.containsAll(rows_); }

QList<FrameModel> FrameListController::selectedInView() const {
  QList<FrameModel> selected;
  std::copy_if(rows_.begin(), rows_.end(), std::back_inserter(selected),
               [this](const FrameModel& frame) { return selection_.contains(frame.id); });
  return selected;
}

// Returns nothing on success, otherwise the reason. An answer that is ok() but neither 200 nor
// 204, such as 202, counts as a failure and is explained by the body's message, or by a fixed text
// when it has none.
QCoro::Task<std::optional<QString>> FrameListController::sendDelete(QString frameId) {
  QCoro::Task<ApiResult> deleting = api_.remove(ApiUrl::item(kFrames, frameId));
  const ApiResult result = co_await std::move(deleting);
  if (!result.ok()) {
    co_return serverMessage(result.error());
  }
  const ApiResponse& answer = result.value();
  if (answer.status == 200 || answer.status == 204) {
    co_return std::nullopt;
  }
  co_return answer.body.is_object() && answer.body.contains("message") && answer.body["message"].is_string()
      ? QString::fromStdString(answer.body["message"].get<std::string>())
      : QStringLiteral("Failed to delete frame");
}

// The frame is taken by value because the coroutine outlives the call, and a reference into rows_
// could dangle once a reload replaces them. On failure the row and its selection stay.
QCoro::Task<> FrameListController::deleteFrame(FrameModel frame) {
  QPointer<FrameListController> self = this;
  QCoro::Task<std::optional<QString>> deleting = sendDelete(frame.id);
  const std::optional<QString> failure = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  if (failure) {
    note(l10n::text("failed_to_delete_error", {*failure}), Tone::Red);
    co_return;
  }
  // Removed here first so the row disappears before the reload answers; the reload then fills the
  // gap from the next page.
  rows_.removeIf([&](const FrameModel& row) { return row.id == frame.id; });
  // The selection outlives page changes, so a deleted id would otherwise stay in it.
  selection_.set(frame.id, false);
  emit changed();
  note(l10n::text("frame_deleted_success"), Tone::Green);
  co_await reloadCurrentPage();
}

QCoro::Task<> FrameListController::deleteSelectedFrames() {
  if (selection_.isEmpty()) {
    co_return;
  }
  QPointer<FrameListController> self = this;
  const QList<FrameModel> concerned = selectedInView();
  // Stays set until the whole batch has been answered, and is announced at once so that listeners
  // can show it.
  deleting_ = true;
  emit changed();
  QStringList ids;
  for (const FrameModel& frame : concerned) {
    ids.append(frame.id);
  }
  QCoro::Task<ItemDeletions::Tally> deleting =
      ItemDeletions::each(api_, ids, [](const QString& id) { return ApiUrl::item(kFrames, id); }, this);
  const ItemDeletions::Tally tally = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  for (const QString& failure : tally.failures) {
    qDebug().noquote() << QStringLiteral("⚠️ Could not delete frame ") + failure;
  }
  // The filter reads the selection, so the rows have to go before it is cleared.
  rows_.removeIf([this](const FrameModel& row) { return selection_.contains(row.id); });
  selection_.clear();
  deleting_ = false;
  emit changed();
  note(l10n::plural("deleted_multiple_success", tally.deleted, {QString::number(tally.deleted)}), Tone::Green);
  co_await reloadCurrentPage();
}

// delta is signed: -3 is reported as "decreased" with 3. Without internet, or on failure, the rows
// stay as they are and only a note is sent.
QCoro::Task<> FrameListController::applyStockChange(FrameModel frame, qint64 delta) {
  QPointer<FrameListController> self = this;
  QCoro::Task<FrameStockRequest::Outcome> sending =
      FrameStockRequest::send(api_, connectivity_, frame, delta, FrameStockRequest::Path::List);
  const FrameStockRequest::Outcome outcome = co_await std::move(sending);
  if (!self) {
    co_return;
  }
  switch (outcome.kind) {
    case FrameStockRequest::Outcome::Kind::NoInternet:
      note(l10n::text("internet_req_stock"), Tone::Orange);
      break;
    case FrameStockRequest::Outcome::Kind::Failed:
      note(l10n::text("stock_update_failed", {outcome.error}), Tone::Red);
      break;
    case FrameStockRequest::Outcome::Kind::Kept:
      // Kept in the outbox: the row shows it beside the stock the backend holds.
      readHeldChanges();
      emit changed();
      note(l10n::text("stock_update_held"), Tone::Orange);
      break;
    case FrameStockRequest::Outcome::Kind::Updated:
      // The row is looked up by id after the wait, as rows_ may have been replaced by another load
      // meanwhile. It takes the quantity from the outcome instead of adding delta to a figure that
      // may be out of date.
      for (FrameModel& row : rows_) {
        if (row.id == frame.id) {
          row = row.copyWith(outcome.quantity, QDateTime::currentDateTime());
        }
      }
      emit changed();
      note(l10n::text("stock_update_success",
                      {l10n::text(delta < 0 ? "decreased" : "increased"), QString::number(qAbs(delta))}),
           Tone::Green);
      break;
  }
}

QCoro::Task<WriteOutcome> FrameListController::saveBarcode(QString frameId, QString code) {
  QPointer<FrameListController> self = this;
  QCoro::Task<WriteOutcome> saving = BarcodeSave::send(api_, ApiUrl::item(kFrames, frameId), std::move(code));
  const WriteOutcome outcome = co_await std::move(saving);
  // A refused code changed nothing, so the list is not reloaded. Otherwise the caller gets the
  // outcome after the reload has ended; if the controller is gone, it gets it at once.
  if (self && outcome.kind != WriteOutcome::Kind::Refused) {
    co_await reloadFirstPage();
  }
  co_return outcome;
}

// Exports the loaded page alone. The first row holds the headings, and the cells below must keep
// their order; the headings are not translated.
QList<QStringList> FrameListController::csvTable() const {
  QList<QStringList> table{{"Brand", "Model Number", "Color", "Size", "Frame Type", "Selling Price", "Stock Quantity",
                            "Date Added", "Barcode"}};
  for (const FrameModel& frame : rows_) {
    table.append({frame.brand, frame.model_number, frame.color, frame.size, frame.frame_type,
                  NumberText::real(frame.selling_price), QString::number(frame.stock_quantity),
                  dayAdded(frame), frame.barcode});
  }
  return table;
}

// Until a column is chosen the list is ordered by date added.
QString FrameListController::currentSortKey() const {
  return sortColumn_ ? sortKeys().at(*sortColumn_) : QStringLiteral("date_added");
}

QString FrameListController::currentSortDir() const {
  return sortAscending_ ? QStringLiteral("asc") : QStringLiteral("desc");
}

void FrameListController::note(const QString& text, InventoryNote::Tone tone) { emit noted({text, tone}); }

// The menu offers the types found on the loaded page, without blanks or repeats: rows of Metal,
// Acetate, Metal give Acetate, Metal.
void FrameListController::updateTypeOptions() {
  QStringList types;
  for (const FrameModel& frame : rows_) {
    if (!frame.frame_type.isEmpty() && !types.contains(frame.frame_type)) {
      types.append(frame.frame_type);
    }
  }
  types.sort();
  // Added after sorting so that the entry for all types stays on top.
  types.prepend(QString::fromLatin1(kAllTypes));
  typeOptions_ = types;
  // Keeps chosenType_ one of the offered entries, so the menu can always show the current choice.
  if (!typeOptions_.contains(chosenType_)) {
    chosenType_ = QString::fromLatin1(kAllTypes);
  }
}
