/*
 * Lays out the customer's fields in one panel and keeps them in step with the form model. Typing
 * goes out through the bound callbacks to the model's setters, and refresh() brings the model's
 * values back into the same fields. A refresh may therefore arrive while the user is typing, so
 * text that already matches is left untouched. The serial badge only goes one way, from the model
 * to the screen.
 */
#include "screens/repairing/form/repair_customer_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/repairing/form/repair_fields.h"
#include "screens/repairing/repair_form_model.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "widgets/app_input.h"

namespace {

// Two lines of typed text.
constexpr int kDetailsHeight = 56;

}  // namespace

RepairCustomerCard::RepairCustomerCard(RepairFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      serial_(new QLabel),
      name_(RepairFields::text(l10n::text("table_name"), ui::Icon::User)),
      whatsapp_(RepairFields::text(l10n::text("whatsapp"), ui::Icon::WhatsApp, Qt::ImhDialableCharactersOnly)),
      details_(new QPlainTextEdit) {
  serial_->setProperty("kind", QStringLiteral("serialBadge"));
  // Tab moves on to the next field instead of putting a tab character into the text.
  details_->setTabChangesFocus(true);
  details_->setFixedHeight(kDetailsHeight);
  details_->setFrameShape(QFrame::NoFrame);
  auto* detailsField = new DecoratedField(details_, AppInput::deco(l10n::text("repairing_details"), ui::Icon::Wrench));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(name_);
  column->addWidget(whatsapp_);
  column->addWidget(detailsField);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new StockPanel({.title = l10n::text("customer_info_title"),
                                    .icon = ui::Icon::User,
                                    .color = ui::colors::accent,
                                    .child = body,
                                    .trailing = serial_,
                                    .padding = QMargins(18, 16, 18, 18)}));

  RepairFields::bind(name_, [&model](const QString& text) { model.setName(text); });
  RepairFields::bind(whatsapp_, [&model](const QString& text) { model.setWhatsappNumber(text); });
  // Unlike the bound line edits, this signal also fires when refresh() sets the text, so the model
  // is then handed back its own remarks.
  connect(details_, &QPlainTextEdit::textChanged, this, [this] { model_.setRemarks(details_->toPlainText()); });
  refresh();
}

void RepairCustomerCard::refresh() {
  const RepairFormModel::Values& values = model_.values();
  RepairFields::show(name_, values.name);
  RepairFields::show(whatsapp_, values.whatsappNumber);
  // setPlainText() would move the cursor to the start, drop the undo history and fire textChanged
  // again, so it runs only when the texts differ.
  if (details_->toPlainText() != values.remarks) {
    details_->setPlainText(values.remarks);
  }
  // While the serial loads, the badge says so. After that a serial of 57 reads R-57 and a missing
  // one R-N/A.
  serial_->setText(model_.serialLoading()
                       ? l10n::text("loading_serial")
                       : l10n::text("serial_prefix",
                                    QMap<QString, QString>{{QStringLiteral("serial"),
                                                            l10n::leftToRight(QStringLiteral("R-") +
                                                                              model_.shownSerial().value_or(
                                                                                  QStringLiteral("N/A")))}}));
}
