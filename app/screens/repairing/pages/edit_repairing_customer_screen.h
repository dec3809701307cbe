#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/repairing/pages/repair_page_services.h"

class RepairPageFrame;
class RepairingCustomerForm;
class RepairingStatsPanel;

// The page that changes a stored repair job, opened over the customer register with
// the job's id and record: the form filled from the record beside today's figures, in
// one row at every width. A save, sent or kept, closes it with true; its back arrow
// closes it with nothing.
class EditRepairingCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  EditRepairingCustomerScreen(QString id, const nlohmann::ordered_json& record, RepairPageServices services,
                              QWidget* parent = nullptr);

  RepairingCustomerForm* form() const { return form_; }
  RepairingStatsPanel* panel() const { return panel_; }
  RepairPageFrame* frame() const { return frame_; }

 signals:
  // The page is done: `saved` after a save, false after the back arrow.
  void closed(bool saved);

 private:
  void finish(bool saved);

  RepairingCustomerForm* form_;
  RepairingStatsPanel* panel_;
  RepairPageFrame* frame_ = nullptr;
};
