#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/audit/audit_api.h"
#include "screens/audit/audit_failure.h"
#include "screens/audit/audit_filters.h"

class ApiService;

// What the owner's audit page shows, without its widgets: the filters and their choices,
// the last answers of the four reads and whether a load runs or failed.
//
// Every load of the four answers has a number, and only the newest load may store what
// it read: an older one that ends later is dropped, so a slow answer for earlier filters
// never shows under the current ones. Loading a further page of a list merges into the
// answer it was asked from, and only while no newer load has begun since.
class OwnerAuditState final : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;
  enum class List { Voids, Shifts };

  explicit OwnerAuditState(ApiService& api, QObject* parent = nullptr);

  const AuditFilters& filters() const { return filters_; }
  // The filter answer's "staff" and "terminals"; empty lists until they are read.
  const Json& staffChoices() const { return staffChoices_; }
  const Json& terminalChoices() const { return terminalChoices_; }
  // The last answers; null until the first load that succeeded.
  const Json& summary() const { return summary_; }
  const Json& leakage() const { return leakage_; }
  const Json& voids() const { return voids_; }
  const Json& shifts() const { return shifts_; }
  const Json& answerOf(List list) const { return list == List::Voids ? voids_ : shifts_; }
  bool isLoading() const { return loading_; }
  // The translation key of the last load's failure.
  const std::optional<QString>& errorKey() const { return errorKey_; }
  // An owner or an admin, who may open the staff policies and decide discounts.
  bool mayDecide() const { return mayDecide_; }

  // Reads the four answers at once for the current filters.
  void loadAll();
  // Reads the staff and terminal choices; a failure leaves them as they were.
  void loadFilters();
  void setFilters(AuditFilters filters);
  // The next page of `list`; the failure when it could not be read. A page that arrives
  // after a newer load began is dropped without a failure.
  QCoro::Task<std::optional<AuditFailure>> loadMore(List list);
  // The owner's decision on a sale's discount, then the whole page read again; the
  // failure of the decision, which then reloads nothing.
  QCoro::Task<std::optional<AuditFailure>> decide(QString saleId, bool approve);

  // The four answers of one load.
  struct Answers {
    AuditApi::Answer summary;
    AuditApi::Answer leakage;
    AuditApi::Answer voids;
    AuditApi::Answer shifts;
  };

  // "pos_audit_offline" for a read the backend did not answer, "pos_audit_denied" for a
  // refused one (status 403), else "pos_err_generic".
  static QString errorKeyOf(const AuditFailure& failure);

 signals:
  // Any of the above changed.
  void changed();

 private:
  Json& storedAnswer(List list) { return list == List::Voids ? voids_ : shifts_; }
  // Stores the answers of load number `load` when it is still the newest.
  void takeAnswers(int load, const Answers& answers);
  void takeChoices(const AuditApi::Answer& answer);

  AuditApi api_;
  AuditFilters filters_;
  Json staffChoices_ = Json::array();
  Json terminalChoices_ = Json::array();
  Json summary_;
  Json leakage_;
  Json voids_;
  Json shifts_;
  bool loading_ = true;
  std::optional<QString> errorKey_;
  bool mayDecide_ = false;
  // The number of the newest load of the four answers.
  int load_ = 0;
};
