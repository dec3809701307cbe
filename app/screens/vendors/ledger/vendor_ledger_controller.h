#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/models/newest_loads.h"
#include "screens/vendors/model/vendor_list_model.h"
#include "services/vendors/vendor_service.h"
#include "screens/vendors/ledger/ledger_balance.h"
#include "screens/vendors/ledger/ledger_line.h"
#include "screens/vendors/ledger/ledger_writes.h"

class ApiService;

// One vendor's ledger without its widgets: a backend page of the vendor's entries under
// the type and date filters, the figures of the page, and the vendor's balance: the
// backend's with every page it answers while no entry of this page is on its way, moved
// at once by the entries added and deleted here until the page that follows them comes. Loads are numbered and only the newest
// answer is shown. What the page should tell the user comes out as a note.
class VendorLedgerController final : public QObject {
  Q_OBJECT

 public:
  // The type filter's values, "All" first.
  static const QStringList& types();

  VendorLedgerController(ApiService& api, nlohmann::ordered_json vendor, QObject* parent = nullptr);

  const nlohmann::ordered_json& vendor() const { return vendor_; }
  // The vendor's "name" as text, "" without one.
  QString vendorName() const;
  const LedgerBalance& balance() const { return balance_; }
  const QList<LedgerLine>& rows() const { return rows_; }
  qint64 total() const { return total_; }
  int page() const { return page_; }
  bool loading() const { return loads_.loading() || deleting_; }
  const QString& type() const { return type_; }
  const std::optional<QDate>& from() const { return from_; }
  const std::optional<QDate>& to() const { return to_; }

  // The amounts of the bills, and of every other entry, of the page in view.
  qint64 purchasesOnPage() const;
  qint64 paymentsOnPage() const;

  // The pager, counted as the register's.
  VendorListModel::Pager pager() const { return VendorListModel::pagerOf(page_, total_); }

  // Loads the current page with the current filters, from page 1 when asked.
  QCoro::Task<> fetchLedger(bool resetPage = false);
  QCoro::Task<> chooseType(QString type);
  QCoro::Task<> chooseFrom(std::optional<QDate> day);
  QCoro::Task<> chooseTo(std::optional<QDate> day);
  QCoro::Task<> previousPage();
  QCoro::Task<> nextPage();

  // Posts a bill ("Purchase") or a payment ("Payment") of `amount` minor units (above 0)
  // and moves the balance. Answers the failure's description when the backend refused it,
  // which leaves the balance as it was.
  QCoro::Task<std::optional<QString>> addEntry(QString type, qint64 amount, QString trackingId,
                                              QString description);
  // Deletes an entry the user confirmed and moves the balance back. Only an answer of the
  // backend counts as deleted: a refusal, or no answer at all, keeps the balance.
  QCoro::Task<> deleteEntry(LedgerLine line);

 signals:
  void changed();
  // Green for what was done, red for what failed.
  void succeeded(const QString& text);
  void failed(const QString& text);

 private:
  VendorService vendors_;
  nlohmann::ordered_json vendor_;
  LedgerBalance balance_;
  QList<LedgerLine> rows_;
  qint64 total_ = 0;
  int page_ = 1;
  QString type_ = QStringLiteral("All");
  std::optional<QDate> from_;
  std::optional<QDate> to_;
  NewestLoads loads_;
  LedgerWrites writes_;
  bool deleting_ = false;
};
