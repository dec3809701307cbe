#include "screens/repairing/pages/add_repairing_customer_screen.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/repairing/form/repairing_customer_form.h"
#include "screens/repairing/pages/repair_page_frame.h"
#include "screens/repairing/pages/repairing_stats_panel.h"
#include "ui/clear_scroll_area.h"
#include "ui/look.h"

AddRepairingCustomerScreen::AddRepairingCustomerScreen(RepairPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      form_(new RepairingCustomerForm({}, services_.api,
                                      {.openReceipt = [this](const nlohmann::ordered_json& body) { openReceipt(body); }})),
      panel_(new RepairingStatsPanel(services_.api, services_.currency)),
      content_(nullptr) {
  auto* content = new QWidget;
  content_ = new QVBoxLayout(content);
  content_->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new RepairPageFrame(l10n::text("add_repairing_customer"), content));
  // Placed at once, so the form and the panel belong to the page before it is first shown.
  arrange();
}

void AddRepairingCustomerScreen::openReceipt(const nlohmann::ordered_json& body) {
  if (!services_.receiptPage) {
    return;
  }
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->push(services_.receiptPage(body));
  }
}

void AddRepairingCustomerScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// The form and the panel move into a new container when the arrangement changes; the
// container's sizes are natural, and the zoom scales them when it is first shown. The
// old container's scroll areas give them up first, as they stay until it goes. Each
// container is made inside the page, so that what it holds is polished there, once.
void AddRepairingCustomerScreen::arrange() {
  const RepairWidths::EntryArrangement wanted =
      RepairWidths::entry(static_cast<int>(window()->width() / Look::scaleOf(this)));
  if (arrangement_ == wanted) {
    return;
  }
  arrangement_ = wanted;
  ClearScrollArea::release(form_);
  ClearScrollArea::release(panel_);
  QWidget* container = wanted.stacked ? stacked(wanted) : sideBySide(wanted);
  if (container_) {
    container_->deleteLater();
  }
  container_ = container;
  content_->addWidget(container);
  form_->show();
  panel_->show();
}

QWidget* AddRepairingCustomerScreen::stacked(const RepairWidths::EntryArrangement& arrangement) {
  QWidget* page = content_->parentWidget();
  auto* list = new QWidget(page);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(arrangement.margin, arrangement.margin, arrangement.margin, arrangement.margin);
  column->setSpacing(arrangement.margin);
  column->addWidget(form_);
  column->addWidget(panel_);
  column->addStretch();
  return new ClearScrollArea(list, page);
}

QWidget* AddRepairingCustomerScreen::sideBySide(const RepairWidths::EntryArrangement& arrangement) {
  auto* row = new QWidget(content_->parentWidget());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(arrangement.margin, arrangement.margin, arrangement.margin, 0);
  layout->setSpacing(arrangement.gap);
  layout->addWidget(new ClearScrollArea(form_, row), 1);
  auto* panel = new ClearScrollArea(panel_, row);
  panel->setFixedWidth(arrangement.panelWidth);
  layout->addWidget(panel);
  return row;
}
