/*
 * Shows a stored job's form beside today's figures, under a bar with a back arrow. The form's save
 * callback and the arrow both end in finish, which signals the outcome and then takes the page off
 * the navigator. Nothing passes between the form and the figures here.
 */
#include "screens/repairing/pages/edit_repairing_customer_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/repairing/form/repairing_customer_form.h"
#include "screens/repairing/pages/repair_page_frame.h"
#include "screens/repairing/pages/repairing_stats_panel.h"
#include "screens/repairing/repair_form_inputs.h"
#include "ui/clear_scroll_area.h"

EditRepairingCustomerScreen::EditRepairingCustomerScreen(QString id, const nlohmann::ordered_json& record,
                                                         RepairPageServices services, QWidget* parent)
    : QWidget(parent),
      form_(new RepairingCustomerForm(RepairFormInputs::forEdit(std::move(id), record), services.api,
                                      {.onEdited = [this] { finish(true); }})),
      panel_(new RepairingStatsPanel(services.api, services.currency)) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(24, 24, 24, 0);
  layout->setSpacing(32);
  layout->addWidget(new ClearScrollArea(form_), 2);
  layout->addWidget(new ClearScrollArea(panel_), 1);
  frame_ = new RepairPageFrame(l10n::text("edit_repairing_customer"), row, [this] { finish(false); });
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(frame_);
}

void EditRepairingCustomerScreen::finish(bool saved) {
  emit closed(saved);
  // Pops only while this page is on top, since pop would otherwise take off another page. The page
  // is still used after the signal, so a slot of closed must not delete it at once.
  if (Navigator* navigator = Navigator::of(this); navigator != nullptr && navigator->top() == this) {
    navigator->pop();
  }
}
