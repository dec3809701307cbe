#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>

#include "screens/repairing/pages/repair_page_services.h"
#include "screens/repairing/repair_widths.h"

class QVBoxLayout;
class RepairingCustomerForm;
class RepairingStatsPanel;

// The repairs page of the home screen: the form for a new job beside today's figures,
// over the red picture. Up to 600 pixels of window width the form and the figures make
// one scrolling list; wider, they stand side by side, the figures in a column of their
// own width. The home screen makes a new page each time it shows it, so the form and
// the figures start afresh.
class AddRepairingCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit AddRepairingCustomerScreen(RepairPageServices services, QWidget* parent = nullptr);

  RepairingCustomerForm* form() const { return form_; }
  RepairingStatsPanel* panel() const { return panel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void openReceipt(const nlohmann::ordered_json& body);
  void arrange();
  QWidget* stacked(const RepairWidths::EntryArrangement& arrangement);
  QWidget* sideBySide(const RepairWidths::EntryArrangement& arrangement);

  RepairPageServices services_;
  RepairingCustomerForm* form_;
  RepairingStatsPanel* panel_;
  QVBoxLayout* content_;
  QPointer<QWidget> container_;
  std::optional<RepairWidths::EntryArrangement> arrangement_;
};
