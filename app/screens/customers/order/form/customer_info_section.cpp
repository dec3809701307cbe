/*
 * Lays out the customer's fields and keeps them in step with the form's state. Typed text goes
 * straight into the state through bind(), while gender and birth date are set by their own
 * controls and then call the model's touch(). refresh() carries the state the other way, into the
 * fields. The birth date cannot be typed: a click on its field opens a date picker, whose answer
 * fills in both the date and the age.
 */
#include "screens/customers/order/form/customer_info_section.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/form/customer_name_search.h"
#include "screens/customers/order/form/gender_toggle.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/order_form_rules.h"
#include "ui/decorated_field.h"
#include "widgets/app_picker_dialog.h"

namespace {

// 9125 days, leap days not counted, so the picker starts a few days short of 25 calendar years
// back. It is only a starting point.
constexpr qint64 kDefaultAgeDays = 25 * 365;

// Writes each edit of `field` into the form's text `member`.
void bind(DecoratedField* field, OrderFormModel& model, QString OrderFormState::* member) {
  // textEdited is sent for the user's edits but not for setText(), so text set by code is not
  // written back. The lambda holds the model by reference, so the model must outlive the field;
  // the connection itself ends with the field.
  QObject::connect(OrderFields::lineOf(field), &QLineEdit::textEdited, field,
                   [&model, member](const QString& text) { model.state().*member = text; });
}

}  // namespace

CustomerInfoSection::CustomerInfoSection(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      section_(new OrderSection("customer_info", ui::Icon::UserPlus, ui::colors::accent, true)),
      name_(new CustomerNameSearch(model)),
      whatsapp_(OrderFields::buildTextField("whatsapp_number", ui::Icon::WhatsApp,
                                            {.digitsOnly = true, .keyboard = Qt::ImhDialableCharactersOnly})),
      contact_(OrderFields::buildTextField("contact_number", ui::Icon::Phone,
                                           {.digitsOnly = true, .keyboard = Qt::ImhDialableCharactersOnly})),
      doctor_(OrderFields::buildTextField("referred_by_doctor_optional", ui::Icon::Pencil)),
      gender_(new GenderToggle([&model](const QString& gender) {
        model.state()._gender = gender;
        model.touch();
      })),
      dob_(OrderFields::buildTextField("DOB", ui::Icon::Calendar)),
      age_(new DecoratedField(new QLineEdit, OrderFields::_denseDecoration(l10n::text("age")))) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section_);
  section_->addRow(name_);
  section_->addRow(OrderFields::row({whatsapp_, contact_}));
  section_->addRow(doctor_);
  section_->addRow(OrderFields::row({gender_, dob_, age_}, {3, 3, 2}));

  QLineEdit* dob = OrderFields::lineOf(dob_);
  // Read-only because the text comes from the picker alone, which is also why this field has no
  // bind() below.
  dob->setReadOnly(true);
  dob->setCursor(Qt::PointingHandCursor);
  dob->installEventFilter(this);
  QLineEdit* age = OrderFields::lineOf(age_);
  age->setInputMethodHints(Qt::ImhDigitsOnly);
  age->setAlignment(Qt::AlignCenter);
  bind(whatsapp_, model, &OrderFormState::_whatsappController);
  bind(contact_, model, &OrderFormState::_contactController);
  bind(doctor_, model, &OrderFormState::_doctorController);
  bind(age_, model, &OrderFormState::_ageController);
  // Shows what the state already holds, so the fields need not wait for the model's next change.
  refresh();
}

void CustomerInfoSection::refresh() {
  const OrderFormState& state = model_.state();
  section_->setSerial(state._serial);
  name_->refresh();
  OrderFields::show(OrderFields::lineOf(whatsapp_), state._whatsappController);
  OrderFields::show(OrderFields::lineOf(contact_), state._contactController);
  OrderFields::show(OrderFields::lineOf(doctor_), state._doctorController);
  OrderFields::show(OrderFields::lineOf(dob_), state._dobController);
  OrderFields::show(OrderFields::lineOf(age_), state._ageController);
  gender_->show(state._gender);
}

bool CustomerInfoSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OrderFields::lineOf(dob_) && event->type() == QEvent::MouseButtonRelease) {
    _pickDOB();
  }
  // The click is passed on rather than swallowed, so the line edit still handles its own mouse
  // release.
  return QWidget::eventFilter(watched, event);
}

void CustomerInfoSection::_pickDOB() {
  const QDate today = QDate::currentDate();
  // No birth date after today can be picked. The answer asks for the current date again instead of
  // reusing `today`, as the dialog may stay open past midnight.
  AppPickerDialog::pickDate(this,
                            {.first = QDate(1900, 1, 1),
                             .last = today,
                             .preselected = today.addDays(-kDefaultAgeDays),
                             .title = l10n::text("DOB")},
                            [this](QDate birth) { setBirthDate(birth, QDate::currentDate()); });
}

// Takes the current day as a parameter, so the age depends only on the two dates given. Both texts
// are written before touch(), so a refresh it causes shows the new date together with its age. 5
// March 1990 is written "05/03/1990".
void CustomerInfoSection::setBirthDate(const QDate& birth, const QDate& today) {
  model_.state()._dobController = birth.toString(QStringLiteral("dd/MM/yyyy"));
  model_.state()._ageController = QString::number(OrderFormRules::completedYears(birth, today));
  model_.touch();
}
