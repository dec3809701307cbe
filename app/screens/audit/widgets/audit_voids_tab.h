#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_tab_services.h"

class AuditDataTable;

// The audit's void and edit history: one row an event, from which the record as it stood
// before it is shown. It keeps no answer of its own: the page hands it the stored voids
// answer on every change, and does the loading of further pages that the table asks for.
class AuditVoidsTab : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit AuditVoidsTab(AuditTabServices services, QWidget* parent = nullptr);

  // The rows of the voids answer (null while there is none).
  void showAnswer(const Json& answer);
  // The load of further rows asked for by loadMoreRequested has ended, with new rows
  // (given to showAnswer first) or without.
  void finishLoadMore();
  // The event's snapshot in a dialog of its own.
  void showSnapshot(const Json& row);

  // Edits blue, edits after the shift closed red, everything else violet.
  static QRgb eventColor(const QString& eventType);

 signals:
  // The table wants the next page of events; the page loads it and calls finishLoadMore.
  void loadMoreRequested();
 private:
  AuditTabServices services_;
  AuditDataTable* table_ = nullptr;
};
