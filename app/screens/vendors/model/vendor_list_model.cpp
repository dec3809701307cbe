/*
 * Loads the vendor list page by page for the current search and deletes vendors from it. Searching
 * and paging both end in fetchVendors, which numbers its loads so that a late answer cannot
 * replace a newer one. Views follow through the changed signal, and messages go out as notes.
 */
#include "screens/vendors/model/vendor_list_model.h"

#include <algorithm>

#include <QPointer>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/vendors/model/vendor_fields.h"
#include "screens/vendors/model/vendor_failure.h"
#include "services/http/server_message.h"

namespace {

constexpr const char* kSearchTag = "vendor_search_tag";

}  // namespace

// The division rounds up: with a page size of 20 and a total of 45 there would be 3 pages, and
// page 3 would run from 41 to 45. A total of 0 gives no pages and a range of 1 to 1.
VendorListModel::Pager VendorListModel::pagerOf(int page, qint64 total) {
  const qint64 pages = (std::max<qint64>(total, 0) + kPageSize - 1) / kPageSize;
  return {.pages = pages,
          .from = qint64(page - 1) * kPageSize + 1,
          .to = std::max<qint64>(std::min<qint64>(qint64(page) * kPageSize, total), 1),
          .hasPrevious = page >= 2,
          .hasNext = page < pages};
}

VendorListModel::VendorListModel(ApiService& api, QObject* parent)
    : QObject(parent),
      vendors_(api),
      // The text of the moment the wait runs out: a third letter typed and taken back
      // within the wait searches for the two left.
      search_wait_([this](const QString&) { QCoro::Task<> loading = fetchVendors(true); },
                   QString::fromLatin1(kSearchTag)) {}

qint64 VendorListModel::payableOnPage() const {
  qint64 payable = 0;
  for (const Json& vendor : rows_) {
    // A vendor holding an advance counts as 0 rather than lowering the sum: balances of 500 and
    // -200 give 500.
    payable += std::max<qint64>(VendorFields::balance(vendor), 0);
  }
  return payable;
}

int VendorListModel::withDuesOnPage() const {
  return int(std::count_if(rows_.begin(), rows_.end(), [](const Json& vendor) { return VendorFields::isPayable(vendor); }));
}

QCoro::Task<> VendorListModel::fetchVendors(bool resetPage) {
  if (resetPage) {
    page_ = 1;
  }
  const QString shopId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  // Without a shop there is nothing to ask for; the rows stay, but views are still told, since the
  // page may have been reset.
  if (shopId.isEmpty()) {
    emit changed();
    co_return;
  }
  // The model can be destroyed while the request is under way, so no member may be touched after
  // the wait until this pointer is checked.
  QPointer<VendorListModel> self = this;
  const quint64 load = loads_.start();
  emit changed();
  const int page = page_;
  QCoro::Task<VendorService::VendorPage> fetching =
      vendors_.fetchVendors(shopId, kPageSize, page, search_.trimmed());
  const VendorService::VendorPage answer = co_await std::move(fetching);
  if (!self) {
    co_return;
  }
  // Comes before the check for a newer load, because an outdated load has to be counted as
  // finished too.
  loads_.end();
  // A newer load was asked for meanwhile: its answer is the one to show.
  if (!loads_.isNewest(load)) {
    emit changed();
    co_return;
  }
  // A failed load leaves the rows and total as they were and only adds a note.
  if (answer.ok()) {
    rows_.clear();
    for (const Json& vendor : answer.value()["items"]) {
      rows_.append(vendor);
    }
    total_ = answer.value()["total"].get<qint64>();
  } else {
    note(l10n::text("error_loading_vendors", {serverMessage(answer.error())}), InventoryNote::Tone::Red);
  }
  emit changed();
}

// The text is stored at once and only the load waits, so a page turned in the meantime already
// searches for the new text.
void VendorListModel::searchChanged(const QString& text) {
  search_ = text;
  search_wait_.edit(text);
}

// On the first page this moves nowhere but still reloads.
QCoro::Task<> VendorListModel::previousPage() {
  if (pager().hasPrevious) {
    --page_;
  }
  return fetchVendors();
}

QCoro::Task<> VendorListModel::nextPage() {
  if (pager().hasNext) {
    ++page_;
  }
  return fetchVendors();
}

QCoro::Task<> VendorListModel::deleteVendor(Json vendor) {
  // `id` may refer into `vendor`, which is taken by value and so lives as long as the coroutine.
  // That keeps it valid across the wait, even if the rows are replaced.
  const Json& id = json_values::member(vendor, "id");
  if (!id.is_string()) {
    note(l10n::text("error") + QStringLiteral(": ") + l10n::text("vnd_ui_no_vendor_id"), InventoryNote::Tone::Red);
    co_return;
  }
  QPointer<VendorListModel> self = this;
  const QString vendorId = QString::fromStdString(id.get<std::string>());
  QCoro::Task<VendorService::Done> deleting = vendors_.deleteVendor(vendorId);
  const VendorService::Done deleted = co_await std::move(deleting);
  if (!self) {
    co_return;
  }
  if (!deleted.ok()) {
    // The vendor is still on the backend: its row stays.
    note(l10n::text("error") + QStringLiteral(": ") + vendorFailureText(deleted.error()), InventoryNote::Tone::Red);
    co_return;
  }
  note(l10n::text("delete_api_required"), InventoryNote::Tone::Orange);
  // Matched by id and not by position, since another page may have loaded during the wait; then
  // nothing may match and nothing is removed.
  rows_.removeIf([&id](const Json& row) { return json_values::member(row, "id") == id; });
  emit changed();
}
