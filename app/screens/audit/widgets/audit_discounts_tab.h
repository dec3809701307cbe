#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_cell.h"
#include "screens/audit/widgets/audit_tab_services.h"

class AuditDataTable;

// The audit's discount leakage: one row a sale whose discount went above its staff
// member's limit, with its approval state and, for the owner and admins, approve and
// reject on the sales that await a decision. It keeps no answer of its own: the page
// hands it the stored leakage answer on every change and carries out the decisions.
class AuditDiscountsTab final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit AuditDiscountsTab(AuditTabServices services, QWidget* parent = nullptr);

  // The rows of the leakage answer (null while there is none); the decision buttons only
  // when `mayDecide`.
  void showAnswer(const Json& answer, bool mayDecide);
  AuditDataTable* table() const { return table_; }
  // The approval pill of a row, with approve and reject while the sale awaits a decision
  // and decisions are allowed.
  AuditCell approvalCell(const Json& row) const;

  // One row for each bill of each staff entry, in order, each carrying its entry's
  // "actor_name" in place of its own.
  static Json rows(const Json& answer);
  // "pos_approval_" and the row's approval, "none" when it has none.
  static QString approvalKey(const Json& row);
  // Red while the sale awaits a decision, green when approved at the till, else grey.
  static QRgb approvalColor(const Json& row);
  // Red while the sale awaits a decision, else green.
  static QRgb percentColor(const Json& row);

 signals:
  void decisionRequested(const QString& saleId, bool approve);

 private:
  AuditDataTable* table_;
  bool mayDecide_ = false;
};
