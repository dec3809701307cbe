/*
 * Holds one page of products and runs what the list page does with it. Paging, filters and changes
 * to products lead back to loadProducts, which replaces the rows and the total from the backend's
 * answer and emits changed; messages for the user go out through noted. The requests are
 * coroutines and the controller may be destroyed while one is pending, so a QPointer is tested
 * before members are touched again. Sorting, the key figures and the CSV table work on the rows
 * held and send nothing.
 */
#include "screens/inventory/products/model/product_list_controller.h"

#include <algorithm>
#include <numeric>
#include <vector>
#include <variant>

#include <QDateTime>
#include <QPointer>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/products/model/product_display.h"
#include "screens/inventory/products/model/product_form_rules.h"
#include "screens/inventory/products/model/product_resource.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"
#include "services/inventory/held_stock_changes.h"
#include "services/inventory/item_deletions.h"
#include "services/http/connectivity_check.h"
#include "services/http/server_message.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

struct LoadedPage {
  QList<ProductItem> rows;
  qint64 total = 0;
};

// The page an answer holds, or why it cannot be read. A body without a list of rows
// is an empty page.
std::variant<LoadedPage, QString> readPage(const Json& body) {
  const Json& data = json_values::member(body, "data");
  if (!data.is_array()) {
    return LoadedPage{};
  }
  LoadedPage page;
  for (const Json& row : data) {
    // One malformed row fails the page as a whole: the text returned here is the variant's failure
    // side, which loadProducts shows instead of the rows.
    if (!row.is_object()) {
      return QStringLiteral("a product row is not an object");
    }
    page.rows.append(ProductItem::fromJson(row));
  }
  // The row count stands in when the answer has no pageInfo.total. Three rows without a total give
  // 3, whereas a total sent as the text "3" fails the page.
  page.total = page.rows.size();
  const Json& total = json_values::member(json_values::member(body, "pageInfo"), "total");
  if (!total.is_null()) {
    if (!total.is_number_integer()) {
      return QStringLiteral("the total is not a whole number");
    }
    page.total = total.get<qint64>();
  }
  return page;
}

// A negative stock counts as 0 so that it cannot eat into the sums: quantities 10 and -4 make 10
// units, not 6.
qint64 unitsOf(qint64 quantity) { return quantity >= 1 ? quantity : 0; }

// -1, 0 or 1 for two rows by a data column.
int compareBy(int column, const ProductItem& a, const ProductItem& b, const QDateTime& now) {
  const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
  switch (column) {
    case 1:
      return QString::compare(a.name, b.name, Qt::CaseSensitive);
    case 2:
      return QString::compare(a.brand, b.brand, Qt::CaseSensitive);
    case 3:
      return order(a.quantity, b.quantity);
    case 4:
      return order(a.purchasePrice, b.purchasePrice);
    case 5:
      return order(a.sellingPrice, b.sellingPrice);
    case 6:
      return QString::compare(a.supplier, b.supplier, Qt::CaseSensitive);
    // Column 7, and a number outside the list, sorts by creation. A row without a date takes the
    // time of the sort, which puts it after the rows created earlier.
    default:
      return order(a.createdAt.value_or(now), b.createdAt.value_or(now));
  }
}

QString localTimestamp() { return ProductFormRules::toMySQLDate(QDateTime::currentDateTime()); }

// An ok result is not enough: an offline acknowledgement is ok too, although the backend has
// deleted nothing yet.
bool deleted(const ApiResult& result) {
  return result.ok() && result.value().status >= 200 && result.value().status < 300 &&
         !ApiService::isOfflineAck(result.value());
}

}  // namespace

const QStringList& ProductListController::categoryFilters() {
  static const QStringList filters = QStringList{ProductItem::allCategories()} + ProductItem::categories();
  return filters;
}

ProductListController::ProductListController(ApiService& api,
                                             std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                                             QObject* parent)
    : QObject(parent), api_(api), connectivity_(std::move(connectivity)), category_(ProductItem::allCategories()) {}

// An empty stored id counts as none, so callers have a single case to test.
std::optional<QString> ProductListController::userId() const {
  std::optional<QString> id = SettingsStore::instance().get(keys::shopId);
  return id && !id->isEmpty() ? id : std::nullopt;
}

// Page and limit are sent as texts. The backend's order is fixed to newest first; the column
// chosen in sortBy plays no part here.
Json ProductListController::query(int page) const {
  return Json{{"page", std::to_string(page)},
              {"limit", std::to_string(pageSize_)},
              {"q", search_.toStdString()},
              {"sortBy", "created_at"},
              {"sortDir", "desc"},
              {"user_id", userId().value_or(QString()).toStdString()},
              {"category", category_.toStdString()}};
}

qint64 ProductListController::units() const {
  qint64 sum = 0;
  for (const ProductItem& item : rows_) {
    sum += unitsOf(item.quantity);
  }
  return sum;
}

double ProductListController::stockAtCost() const {
  double sum = 0;
  for (const ProductItem& item : rows_) {
    // A cost of 2.5 with 4 in stock and a cost of 3 with -2 in stock make 10, as the second row
    // counts no units.
    sum += item.purchasePrice * double(unitsOf(item.quantity));
  }
  return sum;
}

int ProductListController::lowCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const ProductItem& item) {
    return ProductDisplay::stock(item.quantity) == ProductDisplay::Stock::Low;
  }));
}

int ProductListController::outCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const ProductItem& item) {
    return ProductDisplay::stock(item.quantity) == ProductDisplay::Stock::Out;
  }));
}

// Takes a number from loads_ and asks twice whether it is still the newest: before the request and
// after the answer. Each way out calls finish once, so that start and end stay paired for
// loading(); the exception is a controller destroyed during the wait, whose members must not be
// touched.
QCoro::Task<> ProductListController::loadProducts(int page) {
  QPointer<ProductListController> self = this;
  const quint64 load = loads_.start();
  // Listeners connected directly run inside this emit and may start another load, which is why the
  // newest check comes before any request is made.
  emit changed();
  const bool online = hasNetwork(connectivity_.get());
  const auto finish = [this] {
    loads_.end();
    // The waiting changes are read again before the signal, so listeners see them together with
    // the rows they belong to.
    readHeldChanges();
    emit changed();
  };
  if (!loads_.isNewest(load)) {
    // A newer load was asked for meanwhile; its answer is the one to show.
    finish();
    co_return;
  }
  if (!userId()) {
    finish();
    note(l10n::text("user_id_missing_error"), Tone::Plain);
    co_return;
  }
  // Asked without a network too: the answer kept from an earlier visit is better than none.
  QCoro::Task<ApiResult> getting = api_.get(ProductResource::path(), query(page));
  const ApiResult result = co_await std::move(getting);
  if (!self) {
    co_return;
  }
  if (!loads_.isNewest(load)) {
    finish();
    co_return;
  }
  // Tested ahead of the failure branches, so being offline without a copy does not raise an error
  // note.
  if (!online && (!result.ok() || ApiService::isOfflineAck(result.value()))) {
    // Neither the backend nor a kept copy answered: the rows held stay.
    total_ = rows_.size();
    currentPage_ = page;
    finish();
    co_return;
  }
  if (const std::optional<ReadFailure> unread = readFailureOf(result)) {
    // Reached no data and no copy was kept: the rows held stay.
    finish();
    emit noted(InventoryNote::ofUnreadList(*unread));
    co_return;
  }
  const std::variant<LoadedPage, QString> read =
      result.ok() ? readPage(result.value().body) : std::variant<LoadedPage, QString>(serverMessage(result.error()));
  if (const auto* failure = std::get_if<QString>(&read)) {
    finish();
    note(l10n::text("failed_to_load_products", {*failure}), Tone::Plain);
    co_return;
  }
  const auto& loaded = std::get<LoadedPage>(read);
  // A body without a list still empties the rows and sets the total to 0, but the pager stays on
  // its former page.
  const bool hadRows = json_values::member(result.value().body, "data").is_array();
  rows_ = loaded.rows;
  total_ = loaded.total;
  if (hadRows) {
    currentPage_ = page;
  }
  finish();
}

// Neither step checks its bounds; hasPrevious and hasNext tell whether there is a page to go to.
QCoro::Task<> ProductListController::previousPage() { return loadProducts(currentPage_ - 1); }

QCoro::Task<> ProductListController::nextPage() { return loadProducts(currentPage_ + 1); }

QCoro::Task<> ProductListController::choosePageSize(int size) {
  pageSize_ = size;
  // Reset before the load, since span() combines page and size: on page 3, a change from 10 to 50
  // rows would otherwise describe the third page of 50 until the answer came.
  currentPage_ = 1;
  return loadProducts(1);
}

QCoro::Task<> ProductListController::chooseCategory(QString category) {
  category_ = std::move(category);
  emit changed();
  return loadProducts(1);
}

void ProductListController::searchChanged(const QString& text) {
  // Stored at once, not after the pause, so a load started meanwhile for another reason already
  // carries the new text.
  search_ = text;
  settledSearch_.edit(text);
}

void ProductListController::sortBy(int column) {
  // Compares with the previous column and so must come before the assignment below. Choosing
  // column 3 twice and then 5 gives ascending, descending, ascending.
  sortAscending_ = sortColumn_ == column ? !sortAscending_ : true;
  sortColumn_ = column;
  // Read once for the whole sort: undated rows then compare equal to each other, and the
  // comparison stays consistent as std::sort requires.
  const QDateTime now = QDateTime::currentDateTime();
  const int sign = sortAscending_ ? 1 : -1;
  // Rows that compare equal keep their order (a sort by position, as stable_sort's
  // buffer is deprecated here).
  std::vector<qsizetype> order(size_t(rows_.size()));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [this, column, sign, &now](qsizetype a, qsizetype b) {
    // The sign turns only the comparison around, not the tie-break by position, so equal rows keep
    // their order in a descending sort too.
    const int compared = sign * compareBy(column, rows_.at(a), rows_.at(b), now);
    return compared != 0 ? compared < 0 : a < b;
  });
  QList<ProductItem> sorted;
  sorted.reserve(rows_.size());
  for (const qsizetype index : order) {
    sorted.append(rows_.at(index));
  }
  // Replaced only now, because both the comparison and the copying read rows_ by its old
  // positions.
  rows_ = std::move(sorted);
  emit changed();
}

void ProductListController::setSelected(const QString& id, bool selected) {
  selection_.set(id, selected);
  emit changed();
}

void ProductListController::setAllSelected(bool selected) {
  if (selected) {
    selection_.setEach(rows_, true);
  } else {
    selection_.clear();
  }
  emit changed();
}

bool ProductListController::allInViewSelected() const { return selection_.containsAll(rows_); }

bool ProductListController::reachable(const char* offlineKey) {
  const bool online = hasNetwork(connectivity_.get());
  if (!online) {
    note(l10n::text(offlineKey), Tone::Red);
  }
  return online;
}

void ProductListController::readHeldChanges() {
  // The path and the key have to match what updateProductStock and ProductSave::send post, or
  // their waiting changes would not be found here.
  held_ = HeldStockChanges::of(ProductResource::path() + QStringLiteral("/adjust-stock"), "productId");
}

QCoro::Task<> ProductListController::updateProductStock(ProductItem product, qint64 delta) {
  QPointer<ProductListController> self = this;
  // Counts the changes still waiting as well: with 10 in the row, -4 held and a change of -7 the
  // stock would be -1, and the change is refused.
  const qint64 expected = product.quantity + heldChange(product.id) + delta;
  if (expected < 0 || expected > kMostStock) {
    note(l10n::text("prd_stock_not_changed", {QStringLiteral("the stock would be %1").arg(expected)}), Tone::Red);
    co_return;
  }
  if (!reachable("prd_offline_stock_unchanged")) {
    co_return;
  }
  // The signed change, which the backend adds to the stock it holds when it gets it: what
  // another terminal sold meanwhile is not undone, and a replayed change counts once.
  const Json body{{"productId", product.id.toStdString()}, {"delta", delta}};
  QCoro::Task<ApiResult> posting = api_.post(ProductResource::path() + QStringLiteral("/adjust-stock"), body);
  const ApiResult written = co_await std::move(posting);
  if (!self) {
    co_return;
  }
  if (!written.ok()) {
    note(l10n::text("prd_stock_not_changed", {serverMessage(written.error())}), Tone::Red);
  } else if (ApiService::isOfflineAck(written.value())) {
    note(l10n::text("stock_update_held"), Tone::Orange);
  } else {
    note(l10n::text("prd_stock_updated"), Tone::Green);
  }
  // Runs after a failure or a held change too, so that the row and its waiting changes are read
  // afresh.
  co_await loadProducts(currentPage_);
}

// Sends only the given fields plus the ones added here, and returns the outcome to the caller even
// when the controller is gone by then; in that case only the notes and the reload are skipped.
QCoro::Task<WriteOutcome> ProductListController::editProduct(QString id, Json changes) {
  QPointer<ProductListController> self = this;
  const std::optional<QString> shop = userId();
  if (!shop) {
    co_return WriteOutcome::refused(l10n::text("user_id_missing_error"));
  }
  if (!reachable("prd_offline_not_saved")) {
    co_return WriteOutcome::refused(l10n::text("prd_offline_not_saved"));
  }
  Json body = changes;
  // Set after the copy, so these values win over the same keys in `changes`.
  body["user_id"] = shop->toStdString();
  body["updated_at"] = localTimestamp().toStdString();
  body["isSynced"] = 1;
  // Only a changed text gets its lower-case copy: a name of "Green Tea" adds name_lower "green
  // tea", while a change of barcode adds none.
  for (const char* key : {"name", "brand", "supplier"}) {
    if (changes.contains(key)) {
      body[std::string(key) + "_lower"] = json_values::textForm(changes[key]).toLower().toStdString();
    }
  }
  QCoro::Task<ApiResult> putting = api_.put(ProductResource::item(id), body);
  const ApiResult written = co_await std::move(putting);
  if (!written.ok()) {
    if (self) {
      note(QStringLiteral("Failed to save updates."), Tone::Red);
    }
    co_return WriteOutcome::refused(serverMessage(written.error()));
  }
  if (ApiService::isOfflineAck(written.value())) {
    if (self) {
      note(QStringLiteral("📴 ") + l10n::text("saved_offline_product"), Tone::Orange);
    }
    co_return WriteOutcome{.kind = WriteOutcome::Kind::Kept, .data = nullptr, .statusCode = std::nullopt, .message = {}};
  }
  if (self) {
    co_await loadProducts(1);
  }
  // Tested again because the controller may also have been destroyed during the reload.
  if (self) {
    note(QStringLiteral("Product updated successfully!"), Tone::Green);
  }
  co_return WriteOutcome::sent(written.value().body);
}

QCoro::Task<WriteOutcome> ProductListController::saveBarcode(QString id, QString code) {
  return editProduct(std::move(id), Json{{"barcode", code.toStdString()}});
}

QCoro::Task<> ProductListController::deleteProduct(ProductItem product) {
  QPointer<ProductListController> self = this;
  if (!reachable("prd_offline_not_deleted")) {
    co_return;
  }
  QCoro::Task<ApiResult> deleting = api_.remove(ProductResource::item(product.id));
  const ApiResult result = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  // The order matters: error() is read only once ok() is known to be false. An ok result that is
  // no deletion, such as an offline acknowledgement, shares the note of a request that never
  // reached the backend.
  if (deleted(result)) {
    note(l10n::text("product_deleted_toast"), Tone::Green);
  } else if (result.ok() || !result.error().reachedBackend()) {
    // No answer came: the backend may still hold it.
    note(l10n::text("prd_offline_not_deleted"), Tone::Red);
  } else {
    const QString message = json_values::textOrEmpty(json_values::member(result.error().body, "message"));
    note(l10n::text("failed_to_delete_product", {message.isEmpty() ? QStringLiteral("Error") : message}), Tone::Red);
  }
  co_await loadProducts(1);
}

QCoro::Task<> ProductListController::deleteSelectedProducts() {
  if (selection_.isEmpty()) {
    co_return;
  }
  QPointer<ProductListController> self = this;
  // Makes loading() true for the whole run of deletions, beyond what loads_ counts.
  deletingSelection_ = true;
  emit changed();
  const bool online = hasNetwork(connectivity_.get());
  // Offline an empty list is passed, so none of the selected ids is handed over for deletion.
  QCoro::Task<ItemDeletions::Tally> deleting = ItemDeletions::each(api_, online ? selection_.ids() : QStringList(),
                                                                   &ProductResource::item, this);
  const ItemDeletions::Tally tally = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  selection_.clear();
  deletingSelection_ = false;
  emit changed();
  note(l10n::plural("deleted_multiple_products_success", tally.deleted, {QString::number(tally.deleted)}), Tone::Plain);
  co_await loadProducts(currentPage_);
}

QList<QStringList> ProductListController::csvTable() const {
  // Starts with one empty row, which the loop below fills with the headings. The cells of each
  // product further down must follow the same order as these keys.
  QList<QStringList> table{QStringList{}};
  for (const char* key : {"product_name", "brand", "quantity_label", "purchase_price", "selling_price",
                          "supplier_label", "added_on_col", "barcode_tooltip"}) {
    table.first() << l10n::text(key);
  }
  for (const ProductItem& item : rows_) {
    // The quantity is the one read with the page; changes waiting in the outbox are not added.
    table.append({item.name, item.brand, QString::number(item.quantity), NumberText::real(item.purchasePrice),
                  NumberText::real(item.sellingPrice), item.supplier, ProductDisplay::date(item.createdAt),
                  item.barcode});
  }
  return table;
}

void ProductListController::note(const QString& text, InventoryNote::Tone tone) { emit noted({text, tone}); }
