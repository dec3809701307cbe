#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_tab_services.h"

class AuditDataTable;

// The audit's shift history: one row a shift with its reconciliation, from which a closed
// shift's Z report is printed again. It keeps no answer of its own: the page hands it the
// stored shifts answer and the terminal choices on every change, and does the loading of
// further pages that the table asks for.
class AuditShiftsTab : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit AuditShiftsTab(AuditTabServices services, QWidget* parent = nullptr);

  // The rows of the shifts answer (null while there is none), their counters named from
  // the terminal choices (the filter answer's "terminals").
  void showAnswer(const Json& answer, const Json& terminals);
  // The load of further rows asked for by loadMoreRequested has ended, with new rows
  // (given to showAnswer first) or without.
  void finishLoadMore();
  // The confirmation, then the stored Z snapshot printed again as a duplicate.
  void reprintZ(const Json& row);

  // The counter's display name: the row's own label, else the matching terminal
  // choice's name, else the name of a shift from an app without counters or of one
  // whose counter is gone.
  static QString counterOf(const Json& row, const Json& terminals);
  // Green when balanced, red when short, amber when over.
  static QRgb varianceColor(double variance);

 signals:
  // The table wants the next page of shifts; the page loads it and calls finishLoadMore.
  void loadMoreRequested();
 private:
  AuditTabServices services_;
  AuditDataTable* table_ = nullptr;
};
