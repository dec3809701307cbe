/*
 * Keeps one backend page of contact lenses in step with the sort, filter, search and page size,
 * and sends the list's stock, barcode and delete requests. Paging, sorting, filtering and the
 * paused search all lead to fetchContactLenses, which sends what query builds and takes over what
 * readPage returns. The key figures and the CSV table are worked out from rows_ on demand. The
 * changed signal follows a change of state, and noted carries the messages. After a wait, the
 * coroutines check that the controller still lives before they touch its members.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"

#include <algorithm>
#include <variant>

#include <QDebug>
#include <QPointer>
#include <QUrlQuery>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"
#include "services/http/server_message.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"
#include "services/inventory/item_deletions.h"
#include "services/http/api_url.h"
#include "services/inventory/barcode_save.h"
#include "services/inventory/held_stock_changes.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

struct LoadedPage {
  QList<ContactLensItemCL> rows;
  qint64 total = 0;
};

// The page an answer holds, or why it cannot be read.
std::variant<LoadedPage, QString> readPage(const Json& body) {
  if (!body.is_object()) {
    return QStringLiteral("the answer is not an object");
  }
  // An answer without "data" reads as an empty list, while a "data" that is null is refused below.
  // Both branches give a temporary, which the const reference keeps alive to the end of the
  // function.
  const Json& data = body.contains("data") ? body["data"] : Json::array();
  if (!data.is_array()) {
    return QStringLiteral("\"data\" is not a list");
  }
  LoadedPage page;
  for (const Json& row : data) {
    if (!row.is_object()) {
      return QStringLiteral("a contact-lens row is not an object");
    }
    // One unreadable row refuses the whole page, so the list is never replaced by part of an
    // answer.
    const RecordRead<ContactLensItemCL> item = ContactLensItemCL::fromJson(row);
    if (!item.ok()) {
      return item.error();
    }
    page.rows.append(item.value());
  }
  const Json& info = body.contains("pageInfo") ? body["pageInfo"] : Json::object();
  // A missing "pageInfo" or "total" counts as 0. A total such as 12.0 is a floating-point number
  // in JSON terms and is refused, as is one sent as text.
  const Json& total = info.is_object() && info.contains("total") ? info["total"] : Json(0);
  if (!total.is_number_integer()) {
    return QStringLiteral("the total is not a whole number");
  }
  page.total = total.get<qint64>();
  return page;
}

// Only an absent value becomes "N/A"; a present but empty text stays empty.
QString orNotAvailable(const std::optional<QString>& value) { return value.value_or(QStringLiteral("N/A")); }

}  // namespace

const QString& ContactLensListController::resource() {
  static const QString path = QStringLiteral("/api/inventory/contact-lenses");
  return path;
}

// The position in this list is the column number that sortBy stores and query looks up, so
// reordering the keys changes what a column sorts by.
const QStringList& ContactLensListController::sortKeys() {
  static const QStringList keys{"brand", "lens_type", "sph", "cyl", "base_curve", "diameter", "quantity", "price"};
  return keys;
}

ContactLensListController::ContactLensListController(ApiService& api, QString userId, QObject* parent)
    : QObject(parent), api_(api), userId_(std::move(userId)), typeFilter_(QString::fromLatin1(ContactLensOptions::kAllTypes)) {}

// Reads the settings as they stand at the call, so callers set them before they ask for a page.
Json ContactLensListController::query(int pageIndex) const {
  // Numbers are sent as text and pages count from 1: index 0 goes out as "1". Until a column is
  // chosen the order is created_at descending, although sortAscending_ starts out true.
  Json params{{"user_id", userId_.toStdString()},
              {"limit", std::to_string(rowsPerPage_)},
              {"page", std::to_string(pageIndex + 1)},
              {"sortBy", sortColumn_ ? sortKeys().at(*sortColumn_).toStdString() : std::string("created_at")},
              {"sortDir", sortColumn_ && sortAscending_ ? "ASC" : "DESC"}};
  if (typeFilter_ != QLatin1String(ContactLensOptions::kAllTypes)) {
    params["lens_type"] = typeFilter_.toStdString();
  }
  // Only the sent text is trimmed; search_ keeps the blanks as typed, and a search of blanks alone
  // sends no "q".
  if (const QString q = search_.trimmed(); !q.isEmpty()) {
    params["q"] = q.toStdString();
  }
  return params;
}

qint64 ContactLensListController::units() const {
  qint64 sum = 0;
  for (const ContactLensItemCL& item : rows_) {
    sum += item.quantity;
  }
  return sum;
}

// Low and out do not overlap: a row with 3 pieces counts here, a row with 0 only in outCount.
int ContactLensListController::lowCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const ContactLensItemCL& item) {
    return ContactLensStates::stock(item.quantity) == ContactLensStates::Stock::Low;
  }));
}

int ContactLensListController::outCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const ContactLensItemCL& item) {
    return ContactLensStates::stock(item.quantity) == ContactLensStates::Stock::Out;
  }));
}

// Today is read once, so that all rows are judged against the same day even around midnight. A
// lens without an expiry date is not counted.
int ContactLensListController::expiredCount() const {
  const QDate today = QDate::currentDate();
  return int(std::count_if(rows_.begin(), rows_.end(), [&today](const ContactLensItemCL& item) {
    return item.expiryDate && ContactLensStates::expiry(*item.expiryDate, today) == ContactLensStates::Expiry::Expired;
  }));
}

int ContactLensListController::expiringSoonCount() const {
  const QDate today = QDate::currentDate();
  return int(std::count_if(rows_.begin(), rows_.end(), [&today](const ContactLensItemCL& item) {
    return item.expiryDate && ContactLensStates::expiry(*item.expiryDate, today) == ContactLensStates::Expiry::Soon;
  }));
}

// Numbers the load, waits for the answer and takes it over only if no newer load has started
// since. A refused or unreadable answer leaves the rows and the total as they were.
QCoro::Task<> ContactLensListController::fetchContactLenses(int pageIndex) {
  if (userId_.isEmpty()) {
    co_return;
  }
  // The controller may be destroyed while the request is under way; the guarded pointer then turns
  // null, and no member may be touched.
  QPointer<ContactLensListController> self = this;
  const quint64 load = loads_.start();
  emit changed();
  QCoro::Task<ApiResult> getting = api_.get(resource(), query(pageIndex));
  const ApiResult result = co_await std::move(getting);
  if (!self) {
    co_return;
  }
  // An outdated load is ended too, before the check below, so that each started load is matched by
  // an end.
  loads_.end();
  if (!loads_.isNewest(load)) {
    // A newer load was asked for meanwhile; its answer is the one to show.
    emit changed();
    co_return;
  }
  const std::variant<LoadedPage, QString> read =
      result.ok() ? readPage(result.value().body) : std::variant<LoadedPage, QString>(serverMessage(result.error()));
  // Checked before the text in `read`, which a failed request fills as well; the other order would
  // show the plain failure message instead.
  if (const std::optional<ReadFailure> unread = readFailureOf(result)) {
    // No copy of this page was kept: the rows held stay.
    emit noted(InventoryNote::ofUnreadList(*unread));
  } else if (const auto* failure = std::get_if<QString>(&read)) {
    note(l10n::text("failed_to_load_contact_lenses", {*failure}), Tone::Plain);
  } else {
    const auto& loaded = std::get<LoadedPage>(read);
    // Rows, total and index change together and only here on success, so a failed step to the next
    // page leaves the pager on the page still shown.
    rows_ = loaded.rows;
    total_ = loaded.total;
    pageIndex_ = pageIndex;
  }
  // Read again after a failed load as well, since what waits in the outbox does not depend on this
  // answer.
  readHeldChanges();
  emit changed();
}

// pageIndex_ itself moves only when the page has loaded: two quick calls from index 3 both ask for
// index 2.
QCoro::Task<> ContactLensListController::previousPage() { return fetchContactLenses(pageIndex_ - 1); }

QCoro::Task<> ContactLensListController::nextPage() { return fetchContactLenses(pageIndex_ + 1); }

// The old index means other rows under a new size: row 35 is on index 3 with 10 rows a page but on
// index 0 with 50. So the list goes back to the start.
QCoro::Task<> ContactLensListController::choosePageSize(int size) {
  rowsPerPage_ = size;
  pageIndex_ = 0;
  return fetchContactLenses(0);
}

QCoro::Task<> ContactLensListController::sortBy(int column) {
  // Compared with the old column, so this must come before the assignment below. Choosing column 2
  // twice sorts ascending, then descending; column 5 after that starts ascending again.
  sortAscending_ = sortColumn_ == column ? !sortAscending_ : true;
  sortColumn_ = column;
  emit changed();
  return fetchContactLenses(pageIndex_);
}

// An empty type stands for all types. The index is reset because a narrower list may not reach the
// page now shown.
QCoro::Task<> ContactLensListController::chooseType(QString type) {
  typeFilter_ = type.isEmpty() ? QString::fromLatin1(ContactLensOptions::kAllTypes) : std::move(type);
  pageIndex_ = 0;
  emit changed();
  return fetchContactLenses(0);
}

// search_ takes each edit at once, so a load started for another reason before the typing pauses
// already uses the new text.
void ContactLensListController::searchChanged(const QString& text) {
  search_ = text;
  settledSearch_.edit(text);
}

void ContactLensListController::setSelected(const QString& id, bool selected) {
  selection_.set(id, selected);
  emit changed();
}

// Ticking goes through the rows of this page only and leaves ids picked on other pages selected.
void ContactLensListController::setAllSelected(bool selected) {
  if (selected) {
    selection_.setEach(rows_, true);
  } else {
    selection_.clear();
  }
  emit changed();
}

bool ContactLensListController::allInViewSelected() const { return selection_.containsAll(rows_); }

// The path and the id key must match those applyStockChange posts; otherwise its waiting changes
// would not be found here.
void ContactLensListController::readHeldChanges() {
  held_ = HeldStockChanges::of(resource() + QStringLiteral("/adjust-stock"), "contactLensId");
}

// The lens is taken by value because the row it came from may be replaced while the request waits.
// The answer is a refusal, a change held offline or the new stock, tested in that order.
QCoro::Task<> ContactLensListController::applyStockChange(ContactLensItemCL item, qint64 change) {
  QPointer<ContactLensListController> self = this;
  // The signed change, which the backend adds to what it holds when it gets it: another
  // terminal's changes since this row was read, or another held change, are not undone.
  const Json body{{"contactLensId", item.id.toStdString()}, {"delta", change}};
  QCoro::Task<ApiResult> posting = api_.post(resource() + QStringLiteral("/adjust-stock"), body);
  const ApiResult result = co_await std::move(posting);
  if (!self) {
    co_return;
  }
  // The row is looked up by id, as a load may have replaced rows_ meanwhile. If the lens is no
  // longer on the page, no row changes.
  const auto showQuantity = [this, &item](qint64 quantity) {
    for (ContactLensItemCL& row : rows_) {
      if (row.id == item.id) {
        row.quantity = quantity;
        row.updatedAt = QDateTime::currentDateTime();
      }
    }
    emit changed();
  };
  if (!result.ok()) {
    note(l10n::text("failed_to_update_stock_error", {serverMessage(result.error())}), Tone::Red);
    co_return;
  }
  // A held change also counts as ok but is not yet in the backend's stock, so it is caught before
  // "newQty" is read and the row's quantity stays.
  if (ApiService::isOfflineAck(result.value())) {
    // Kept in the outbox: the row shows it beside the stock the backend holds.
    readHeldChanges();
    emit changed();
    note(l10n::text("stock_update_held"), Tone::Orange);
    co_return;
  }
  // The shown stock comes from the answer rather than from the old quantity plus the change,
  // because other changes may have been added in between.
  const std::optional<qint64> held = json_values::strictWholeNumber(json_values::member(result.value().body, "newQty"));
  if (!held) {
    note(l10n::text("failed_to_update_stock_error", {QStringLiteral("the answer holds no new stock")}), Tone::Red);
    co_return;
  }
  showQuantity(*held);
  note(l10n::text(change < 0 ? "stock_decreased_success" : "stock_increased_success"), Tone::Green);
}

// Emits no note of its own; the caller gets the outcome in each case. The page is loaded again
// after a kept save as well as a sent one.
QCoro::Task<WriteOutcome> ContactLensListController::saveBarcode(QString id, QString code) {
  QPointer<ContactLensListController> self = this;
  QCoro::Task<WriteOutcome> saving = BarcodeSave::send(api_, ApiUrl::item(resource(), id), std::move(code));
  const WriteOutcome outcome = co_await std::move(saving);
  if (self && outcome.kind != WriteOutcome::Kind::Refused) {
    co_await fetchContactLenses(pageIndex_);
  }
  co_return outcome;
}

// The shop's id travels in the URL's query, encoded, and not in a body.
QString ContactLensListController::deletePath(const QString& id) const {
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"), userId_);
  return ApiUrl::item(resource(), id) + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QCoro::Task<> ContactLensListController::deleteOne(ContactLensItemCL item) {
  QPointer<ContactLensListController> self = this;
  QCoro::Task<ApiResult> deleting = api_.remove(deletePath(item.id));
  const ApiResult result = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  if (!result.ok()) {
    note(l10n::text("delete_failed_error", {serverMessage(result.error())}), Tone::Red);
    co_return;
  }
  // Removed by id, without a new load, since positions may have shifted during the wait.
  rows_.removeIf([&item](const ContactLensItemCL& row) { return row.id == item.id; });
  emit changed();
  note(l10n::text("contact_lens_deleted_toast"), Tone::Green);
}

QCoro::Task<> ContactLensListController::deleteSelected() {
  if (selection_.isEmpty()) {
    co_return;
  }
  QPointer<ContactLensListController> self = this;
  // Keeps loading() true through the whole series of deletions, during which no page load need be
  // running.
  deletingSelection_ = true;
  emit changed();
  QCoro::Task<ItemDeletions::Tally> deleting =
      ItemDeletions::each(api_, selection_.ids(), [this](const QString& id) { return deletePath(id); }, this);
  const ItemDeletions::Tally tally = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  selection_.clear();
  // Lowered before the reload, which keeps loading() true through its own count.
  deletingSelection_ = false;
  emit changed();
  note(l10n::plural("deleted_multiple_contact_lenses_success", tally.deleted, {QString::number(tally.deleted)}), Tone::Green);
  // Fills the page up again from the backend, which the removed rows would otherwise leave short.
  co_await fetchContactLenses(pageIndex_);
}

QList<QStringList> ContactLensListController::csvTable() const {
  // The cells below must stay in the order of these fifteen headings. The purchase price comes
  // before the selling price, which is the item's `price`.
  QList<QStringList> table{{"Brand", "Lens Type", "SPH", "CYL", "AXIS", "BC", "DIA", "Color", "Material", "Stock",
                            "Purchase Price", "Selling Price", "Supplier", "Expiry Date", "Barcode"}};
  for (const ContactLensItemCL& item : rows_) {
    table.append({item.brand, orNotAvailable(item.lensType), orNotAvailable(item.sph), orNotAvailable(item.cyl),
                  orNotAvailable(item.axis), orNotAvailable(item.baseCurve), orNotAvailable(item.diameter),
                  orNotAvailable(item.color), orNotAvailable(item.material), QString::number(item.quantity),
                  NumberText::real(item.purchasePrice), NumberText::real(item.price), item.supplier,
                  item.expiryDate ? ContactLensItemCL::writeExpiry(*item.expiryDate)
                                  : QStringLiteral("N/A"),
                  item.barcode});
  }
  return table;
}

void ContactLensListController::note(const QString& text, InventoryNote::Tone tone) { emit noted({text, tone}); }
