/*
 * Shows one order's receipt in a ReceiptFrame, which gets a ReceiptPreview: fixed values plus
 * callbacks that build the toolbar extras, the cards and the message text when the frame asks for
 * them. The shared state is the eye examination flag. A change from the switch or from outside
 * goes through setEyeExamination, which brings the card, the switch and the frame's views into
 * line. Widgets built later start from the flag as it stands.
 */
#include "screens/customers/receipt/customer_detail_screen.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/receipt/order_glasses_cards.h"
#include "screens/customers/receipt/order_receipt_cards.h"
#include "screens/receipts/receipt_frame.h"
#include "services/receipts/order_receipt_texts.h"
#include "ui/colors.h"
#include "ui/icon_label.h"
#include "ui/pill.h"
#include "ui/toggle_switch.h"

CustomerDetailScreen::CustomerDetailScreen(Json record, ReceiptDevices devices, QWidget* parent)
    : QWidget(parent),
      record_(std::move(record)),
      frame_(new ReceiptFrame(l10n::text("receipt_generator"), devices, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(frame_);
  // From here on the record has to be read from record_, because the parameter was moved from in
  // the initialiser list.
  QList<QWidget*> title = ReceiptFrame::serialAndName(record_);
  if (const std::optional<QString> bookedBy = OrderReceiptTexts::bookedBy(record_)) {
    auto* pill = new Pill(*bookedBy, ui::colors::surface, {.fillPercent = 14, .borderPercent = 30},
                          ui::Icon::IdBadge);
    pill->setObjectName(QStringLiteral("bookedBy"));
    title << pill;
  }
  frame_->addTitleExtras(title);
  frame_->showPreview(preview());
}

// The flag is stored first, so a card or switch built later starts from it. Card and switch may
// not exist yet, or may have been deleted, hence the checks. The switch is set only when it
// differs: a toggled signal it sends calls this method again with the same value, and that nested
// call finds nothing left to change.
void CustomerDetailScreen::setEyeExamination(bool on) {
  eyeExamination_ = on;
  if (eyeCard_) {
    eyeCard_->setVisible(on);
  }
  if (switch_ && switch_->isChecked() != on) {
    switch_->setChecked(on);
  }
  frame_->setViews({.prescription = true, .eyeExamination = on});
}

QList<QWidget*> CustomerDetailScreen::eyeSwitch() {
  auto* caption = new QLabel(l10n::text("show_eye_exam"));
  caption->setProperty("role", "label");
  switch_ = new ToggleSwitch;
  switch_->setObjectName(QStringLiteral("eyeExamSwitch"));
  // Set before the connection is made, so that giving the new switch its first state does not run
  // setEyeExamination.
  switch_->setChecked(eyeExamination_);
  connect(switch_, &ToggleSwitch::toggled, this, &CustomerDetailScreen::setEyeExamination);
  return {new IconLabel(ui::Icon::Eye, "medium", "accent"), caption, switch_};
}

ReceiptPreview CustomerDetailScreen::preview() {
  // Capturing this reference by value copies the record itself, so the message and money callbacks
  // do not depend on the screen. The toolbar and card callbacks also hold `this` and need the
  // screen alive when they run.
  const Json& record = record_;
  return {.record = record,
          .printSuffix = QStringLiteral("_receipt.pdf"),
          .saveInfix = QStringLiteral("_receipt_"),
          .views = {.prescription = true, .eyeExamination = eyeExamination_},
          .sharedLine = QStringLiteral("SaaS Print Engine: Receipt previewer triggered successfully."),
          .shareFailedLine = QStringLiteral("Non-blocking auto-open preview window note: "),
          .whatsapp =
              [record](const QString& shopName, const QString& currency) {
                return ReceiptWhatsAppText::forOrder(record, shopName, currency);
              },
          .toolbarExtras = [this] { return eyeSwitch(); },
          .detailCards =
              [this, record](const QString&) {
                // Remembered so that the switch acts on the card now on show and not on one from
                // an earlier build.
                eyeCard_ = OrderGlassesCards::eyeExamination(record);
                eyeCard_->setVisible(eyeExamination_);
                return QList<QWidget*>{OrderReceiptCards::customerDetails(record),
                                       OrderReceiptCards::fulfillment(record), OrderGlassesCards::glasses(record),
                                       eyeCard_};
              },
          .moneyCard =
              [record](const QString& currency) { return OrderReceiptCards::financialSummary(record, currency); },
          .notes = {l10n::text("note_50_advance"), l10n::text("note_no_refund"), l10n::text("note_not_responsible")}};
}
