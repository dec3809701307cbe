/*
 * Holds the state behind a vendor's ledger page: the filters, the page number, the loaded rows and
 * the balance. Changing a filter or page, adding and deleting all lead to fetchLedger(), which
 * replaces the rows and announces itself through changed() and failed(). Requests may overlap, so
 * loads_ tells which load is the newest and writes_ tells whether a balance that was read can be
 * relied on. The methods are coroutines, and those that await the service hold a QPointer to the
 * controller because it may be destroyed meanwhile.
 */
#include "screens/vendors/ledger/vendor_ledger_controller.h"

#include <QPointer>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/vendors/model/vendor_failure.h"
#include "screens/vendors/model/vendor_fields.h"
#include "services/http/server_message.h"
#include "services/session/session_keys.h"

namespace {

using Json = nlohmann::ordered_json;

// The vendor's "id" as its paths take it: only text is an id.
std::optional<QString> vendorId(const Json& vendor) {
  const Json& id = json_values::member(vendor, "id");
  return id.is_string() ? std::optional(QString::fromStdString(id.get<std::string>())) : std::nullopt;
}

}  // namespace

const QStringList& VendorLedgerController::types() {
  static const QStringList values{QStringLiteral("All"), QStringLiteral("Purchase"), QStringLiteral("Payment")};
  return values;
}

VendorLedgerController::VendorLedgerController(ApiService& api, Json vendor, QObject* parent)
    : QObject(parent), vendors_(api), vendor_(std::move(vendor)), balance_(LedgerBalance::ofVendor(vendor_)) {}

QString VendorLedgerController::vendorName() const { return VendorFields::text(vendor_, "name"); }

// Sums the loaded rows, so it covers the current page and not the whole ledger.
qint64 VendorLedgerController::purchasesOnPage() const {
  qint64 sum = 0;
  for (const LedgerLine& line : rows_) {
    sum += line.purchase ? line.amount : 0;
  }
  return sum;
}

qint64 VendorLedgerController::paymentsOnPage() const {
  qint64 sum = 0;
  for (const LedgerLine& line : rows_) {
    sum += line.purchase ? 0 : line.amount;
  }
  return sum;
}

QCoro::Task<> VendorLedgerController::fetchLedger(bool resetPage) {
  if (resetPage) {
    page_ = 1;
  }
  // Ticket and mark are taken before the request goes out, so later loads and writes can be
  // noticed when the answer comes.
  const quint64 ticket = loads_.start();
  const LedgerWrites::Mark writes = writes_.mark();
  emit changed();
  const QPointer<VendorLedgerController> self(this);
  const std::optional<QString> id = vendorId(vendor_);
  std::optional<QString> failure;
  if (!id) {
    failure = QStringLiteral("type error: the vendor's \"id\" is not text");
  } else {
    QCoro::Task<VendorService::VendorPage> reading = vendors_.fetchLedger(*id, page_, type_, from_, to_);
    const VendorService::VendorPage answer = co_await reading;
    // With the controller gone no member may be touched, not even to end the load.
    if (!self) {
      co_return;
    }
    if (!answer.ok()) {
      failure = serverMessage(answer.error());
    } else if (loads_.isNewest(ticket)) {
      QList<LedgerLine> lines;
      for (const Json& entry : answer.value().at("items")) {
        lines << LedgerLine::of(entry);
      }
      rows_ = std::move(lines);
      total_ = answer.value().at("total").get<qint64>();
      // The backend's balance, which takes in what other screens and terminals wrote.
      if (answer.value().contains("current_balance") && writes_.quietSince(writes)) {
        balance_ = LedgerBalance::ofVendor(answer.value());
      }
    }
  }
  loads_.end();
  // The failure of an overtaken load is not reported, as a newer one will decide what the page
  // shows.
  if (failure && loads_.isNewest(ticket)) {
    emit failed(l10n::text("error_loading_ledger", {*failure}));
  }
  emit changed();
}

QCoro::Task<> VendorLedgerController::chooseType(QString type) {
  type_ = std::move(type);
  co_await fetchLedger(true);
}

QCoro::Task<> VendorLedgerController::chooseFrom(std::optional<QDate> day) {
  from_ = day;
  co_await fetchLedger(true);
}

QCoro::Task<> VendorLedgerController::chooseTo(std::optional<QDate> day) {
  to_ = day;
  co_await fetchLedger(true);
}

QCoro::Task<> VendorLedgerController::previousPage() {
  // Without a previous page neither the page number changes nor a request is sent.
  if (pager().hasPrevious) {
    --page_;
    co_await fetchLedger();
  }
}

QCoro::Task<> VendorLedgerController::nextPage() {
  if (pager().hasNext) {
    ++page_;
    co_await fetchLedger();
  }
}

// The arguments are taken by value, since a coroutine's reference parameters could dangle once it
// suspends.
QCoro::Task<std::optional<QString>> VendorLedgerController::addEntry(QString type, qint64 amount, QString trackingId,
                                                                    QString description) {
  const std::optional<QString> shopId = SessionKeys::shopId();
  Json body{{"user_id", shopId ? Json(shopId->toStdString()) : Json(nullptr)},
            {"vendor_id", json_values::member(vendor_, "id")},
            {"transaction_type", type.toStdString()},
            {"amount", TypedMoney::units(amount)},
            {"tracking_id", trackingId.trimmed().toStdString()},
            {"description", description.trimmed().toStdString()}};
  const QPointer<VendorLedgerController> self(this);
  writes_.started();
  QCoro::Task<VendorService::Done> posting = vendors_.addLedgerEntry(std::move(body));
  const VendorService::Done written = co_await posting;
  if (self) {
    // Ended before the reload below starts; otherwise this entry would still count as in flight
    // and the reload could not replace the balance.
    writes_.ended();
  }
  // The result goes back to the caller even when the controller is gone, so this branch uses no
  // member.
  if (!written.ok()) {
    co_return l10n::text("error") + QStringLiteral(": ") + vendorFailureText(written.error());
  }
  if (self) {
    // balance_ gets a line with just the direction and the amount, so the new balance shows before
    // the reload answers.
    LedgerLine added;
    added.purchase = type == QLatin1String("Purchase");
    added.amount = amount;
    balance_.added(added);
    emit changed();
    // Not awaited: the entry is already saved, so the caller gets its answer without waiting for
    // the rows.
    QCoro::Task<> reloading = fetchLedger(true);
    emit succeeded(l10n::text("entry_added_success"));
  }
  co_return std::nullopt;
}

QCoro::Task<> VendorLedgerController::deleteEntry(LedgerLine line) {
  deleting_ = true;
  emit changed();
  const QPointer<VendorLedgerController> self(this);
  std::optional<QString> failure;
  if (!line.id) {
    failure = QStringLiteral("type error: the entry's \"id\" is not text");
  } else {
    writes_.started();
    QCoro::Task<VendorService::Done> removing = vendors_.deleteLedgerEntry(*line.id);
    const VendorService::Done removed = co_await removing;
    if (!self) {
      co_return;
    }
    writes_.ended();
    if (!removed.ok()) {
      failure = vendorFailureText(removed.error());
    }
  }
  // Cleared before either outcome is announced; on success the changed() at the start of
  // fetchLedger() tells the page.
  deleting_ = false;
  if (failure) {
    emit changed();
    emit failed(l10n::text("error_deleting_entry", {*failure}));
    co_return;
  }
  // `line` is this coroutine's own copy, so it stays valid even if a load replaced rows_ during
  // the wait.
  balance_.deleted(line);
  co_await fetchLedger();
  if (self) {
    emit succeeded(l10n::text("entry_deleted_success"));
  }
}
