#pragma once

#include <functional>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/repairing/repair_form_inputs.h"
#include "screens/repairing/repair_form_submit.h"
#include "screens/repairing/repair_widths.h"

class ApiService;
class KitButton;
class RepairCustomerCard;
class RepairFormModel;
class RepairPaymentCard;

// The repair job form on screen, a view over its RepairFormModel: the customer card with
// the serial badge, the payment card and the submit button, one under the other. It
// does not scroll by itself; its page decides what scrolls. Its size class follows the
// window's width: small stacks each pair of fields and takes the whole width, medium
// and large set them side by side and keep the cards and the button narrower.
//
// A new job that was sent or kept empties the form, shows the next serial and opens the
// job's receipt; an edit that was sent or kept tells its page to close. A job the
// backend refused keeps the form as typed, with the reason in red.
class RepairingCustomerForm final : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    // The receipt of a new job, given the body sent or kept.
    std::function<void(const nlohmann::ordered_json& body)> openReceipt{};
    // An edit was sent or kept.
    std::function<void()> onEdited{};
  };

  RepairingCustomerForm(RepairFormInputs inputs, ApiService& api, Actions actions, QWidget* parent = nullptr);

  RepairFormModel& model() const { return *model_; }
  RepairCustomerCard* customer() const { return customer_; }
  RepairPaymentCard* payment() const { return payment_; }
  KitButton* submitButton() const { return submit_; }
  RepairWidths::FormSize sizeClass() const { return size_; }

  // Checks the fields, showing each problem under its field, and saves when all pass.
  void _submitForm();
  // The serial of an edit as stored; for a new job, the one the backend would give next,
  // then `afterwards`.
  void _loadSerial(std::function<void()> afterwards = {});

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  bool showProblems();
  void tellOutcome(const RepairFormSubmit::Outcome& outcome);
  void arrange();

  ApiService& api_;
  Actions actions_;
  RepairFormModel* model_;
  RepairCustomerCard* customer_;
  RepairPaymentCard* payment_;
  KitButton* submit_;
  QWidget* cards_;
  RepairWidths::FormSize size_ = RepairWidths::FormSize::Large;
  bool arranged_ = false;
};
