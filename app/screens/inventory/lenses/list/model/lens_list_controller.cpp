/*
 * Holds the lens list's query, the page last read and the ticked ids, and runs its requests as
 * coroutines. Filters, paging, sorting and reloads all end in fetchLens, which alone replaces the
 * rows; deletions, barcodes and stock changes reload through it afterwards. Listeners hear of new
 * state through changed() and of messages through noted(). The controller may be deleted while a
 * request is under way, so a QPointer is checked after the wait before its members are used again.
 */
#include "screens/inventory/lenses/list/model/lens_list_controller.h"

#include <algorithm>

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/server_message.h"
#include "screens/inventory/lenses/list/model/lens_page.h"
#include "screens/inventory/lenses/list/model/lens_stock_state.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"
#include "services/inventory/held_stock_changes.h"
#include "services/inventory/lens_service.h"
#include "services/inventory/item_deletions.h"
#include "services/http/api_url.h"
#include "services/inventory/barcode_save.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = InventoryNote::Tone;

const QString kLenses = QStringLiteral("/api/inventory/lens");

QString numberOrEmpty(const std::optional<double>& value) { return value ? NumberText::real(*value) : QString(); }

QStringList withAll(const char* all, const QStringList& values) { return QStringList{QString::fromLatin1(all)} + values; }

}  // namespace

LensListController::LensListController(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

qint64 LensListController::unitsOnPage() const {
  qint64 units = 0;
  for (const LensModel& lens : rows_) {
    units += lens.quantity;
  }
  return units;
}

int LensListController::lowStockCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(),
                           [](const LensModel& lens) { return lensStockState(lens.quantity) == LensStockState::Low; }));
}

int LensListController::outOfStockCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(),
                           [](const LensModel& lens) { return lensStockState(lens.quantity) == LensStockState::Out; }));
}

QString LensListController::shopId() const { return SettingsStore::instance().get(keys::shopId).value_or(QString()); }

QCoro::Task<> LensListController::fetchLens(int pageIndex) {
  QPointer<LensListController> self = this;
  // Each start() needs one end() on every way out while the controller lives. The number tells
  // this load from later ones.
  const quint64 load = loads_.start();
  emit changed();
  LensListQuery asked = query_;
  asked.userId = shopId();
  asked.pageIndex = pageIndex;
  // Stays as the failure text when no shop id is stored; no request goes out then.
  std::variant<LensPage, QString> read = QStringLiteral("User ID not found");
  if (!asked.userId.isEmpty()) {
    QCoro::Task<ApiResult> getting = api_.get(kLenses, asked.params());
    const ApiResult result = co_await std::move(getting);
    if (!self) {
      co_return;
    }
    // A newer load was asked for meanwhile; its answer is the one to show.
    if (!loads_.isNewest(load)) {
      // An overtaken load only counts itself off. Rows, options and notes are left to the newer
      // one, even if this answer was a failure.
      loads_.end();
      co_return;
    }
    if (const std::optional<ReadFailure> unread = readFailureOf(result)) {
      // No copy of this page was kept: the rows held stay.
      loads_.end();
      emit noted(InventoryNote::ofUnreadList(*unread));
      emit changed();
      co_return;
    }
    // An answer without "pageInfo" fails here: an empty list would claim the shop has no
    // lenses.
    if (result.ok()) {
      read = LensPage::read(result.value().body);
    } else {
      read = serverMessage(result.error());
    }
  }
  if (auto* page = std::get_if<LensPage>(&read)) {
    rows_ = std::move(page->rows);
    total_ = page->total;
    typeOptions_ = withAll(LensListQuery::kAllTypes, page->types);
    brandOptions_ = withAll(LensListQuery::kAllBrands, page->brands);
    query_.pageIndex = pageIndex;
  } else {
    // The earlier rows and options stay on show beside the message.
    note(l10n::text("failed_to_load_lenses", {std::get<QString>(read)}), Tone::Red);
  }
  // Read afresh after a failed answer as well, so the pending amounts match the outbox even beside
  // older rows.
  held_ = HeldStockChanges::of(LensService::kAdjustStockPath, "lensId");
  loads_.end();
  emit changed();
}

void LensListController::searchChanged(const QString& text) {
  // The text enters the query at once, so a load started meanwhile by a sort or filter already
  // uses it; settledSearch_ is told of each edit as well.
  query_.search = text;
  settledSearch_.edit(text);
}

QCoro::Task<> LensListController::chooseType(QString type) {
  // Page 0 is asked for, since the old index may lie past the end of the filtered list. This is no
  // coroutine itself: it changes the query first, and fetchLens then copies it.
  query_.type = std::move(type);
  return fetchLens(0);
}

QCoro::Task<> LensListController::chooseBrand(QString brand) {
  query_.brand = std::move(brand);
  return fetchLens(0);
}

QCoro::Task<> LensListController::choosePage(int pageIndex) {
  // Stored before the answer comes, so a sort or reload in the meantime asks for this page and not
  // the old one.
  query_.pageIndex = pageIndex;
  return fetchLens(pageIndex);
}

QCoro::Task<> LensListController::choosePageSize(int size) {
  query_.pageSize = size;
  query_.pageIndex = 0;
  return fetchLens(0);
}

QCoro::Task<> LensListController::sortBy(int column, bool ascending) {
  query_.sortColumn = column;
  query_.ascending = ascending;
  return fetchLens(query_.pageIndex);
}

QCoro::Task<> LensListController::reloadCurrentPage() { return fetchLens(query_.pageIndex); }

void LensListController::setSelected(const QString& id, bool selected) {
  selection_.set(id, selected);
  emit changed();
}

void LensListController::setPageSelected(bool selected) {
  selection_.setEach(rows_, selected);
  emit changed();
}

bool LensListController::pageSelected() const { return selection_.containsAll(rows_); }

QString LensListController::itemUrl(const QString& lensId) const {
  QUrl url(ApiUrl::item(kLenses, lensId));
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"), shopId());
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

QCoro::Task<> LensListController::deleteSelectedLenses() {
  if (selection_.isEmpty()) {
    co_return;
  }
  QPointer<LensListController> self = this;
  deleting_ = true;
  emit changed();
  QCoro::Task<ItemDeletions::Tally> deleting =
      ItemDeletions::each(api_, selection_.ids(), [this](const QString& id) { return itemUrl(id); }, this);
  const ItemDeletions::Tally tally = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  for (const QString& failure : tally.failures) {
    qDebug().noquote() << QStringLiteral("⚠️ Could not delete lens ") + failure;
  }
  // Ticks and flag are both reset before changed(), so listeners see neither deleted ids still
  // ticked nor a deletion still running.
  selection_.clear();
  deleting_ = false;
  emit changed();
  // Orange when even one deletion failed: the count covers just the deleted lenses, and the
  // failures went to the log.
  note(l10n::plural("deleted_multiple_lenses_success", tally.deleted, {QString::number(tally.deleted)}),
       tally.failures.isEmpty() ? Tone::Green : Tone::Orange);
  co_await reloadCurrentPage();
}

QCoro::Task<> LensListController::deleteLens(LensModel lens) {
  QPointer<LensListController> self = this;
  QCoro::Task<ApiResult> deleting = api_.remove(itemUrl(lens.id));
  const ApiResult result = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  // After a failure the rows stay and a note appears; a success gives no note of its own, just the
  // reloaded page.
  if (!result.ok()) {
    note(l10n::text("failed_to_delete_error", {serverMessage(result.error())}), Tone::Red);
    co_return;
  }
  co_await reloadCurrentPage();
}

QCoro::Task<WriteOutcome> LensListController::saveBarcode(QString lensId, QString code) {
  QPointer<LensListController> self = this;
  QCoro::Task<WriteOutcome> saving = BarcodeSave::send(api_, itemUrl(lensId), std::move(code));
  const WriteOutcome outcome = co_await std::move(saving);
  // Refused is the one outcome without a reload. The outcome is a local, so it can be returned
  // even when the controller is gone by now.
  if (self && outcome.kind != WriteOutcome::Kind::Refused) {
    co_await reloadCurrentPage();
  }
  co_return outcome;
}

QCoro::Task<> LensListController::stockChanged(LensStockOutcome outcome) {
  if (const auto* failed = std::get_if<lens_stock::Failed>(&outcome)) {
    note(l10n::text("stock_update_failed", {failed->reason}), Tone::Red);
    co_return;
  }
  if (const auto* updated = std::get_if<lens_stock::Updated>(&outcome)) {
    note(l10n::text("stock_updated_to", {QString::number(updated->newQty)}), Tone::Green);
  } else {
    // Whatever is neither Failed nor Updated counts as saved for a later sync, so a further
    // alternative in LensStockOutcome would need its own branch.
    note(l10n::text("stock_saved_for_sync"), Tone::Orange);
  }
  // fetchLens also reads the held changes again, so a change still waiting in the outbox is picked
  // up here too.
  co_await reloadCurrentPage();
}

QList<QStringList> LensListController::csvTable() const {
  // Covers the rows of the loaded page only. The headings and the cells below must keep the same
  // order. Missing numbers become empty cells, the powers are the stored texts and not the display
  // ones, and held changes are not added to the quantity.
  QList<QStringList> table{{"Brand", "Type", "SPH", "CYL", "AXIS", "ADD", "Diameter", "Quantity", "Purchase Price",
                            "Selling Price", "Barcode"}};
  for (const LensModel& lens : rows_) {
    table.append({lens.brand.value_or(QString()), lens.type, lens.sph, lens.cyl, numberOrEmpty(lens.axis),
                  numberOrEmpty(lens.add_power), numberOrEmpty(lens.diameter), QString::number(lens.quantity),
                  numberOrEmpty(lens.purchase_price), numberOrEmpty(lens.price), lens.barcode});
  }
  return table;
}

void LensListController::note(const QString& text, InventoryNote::Tone tone) { emit noted({text, tone}); }
