/*
 * Runs the staff form in a dialog, from building the fields to reporting the result. The object is
 * shared by the two button handlers and by a running save, while the widgets are held through
 * QPointer and read as null once they are deleted. Checkbox changes go straight into form_, but
 * typed texts stay in their line edits until validate or save reads them. A save checks the
 * fields, locks the dialog, waits for StaffLoginSave, unlocks, and then either shows the failure
 * or closes and calls onSaved_.
 */
#include "screens/staff/staff_form_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/staff/staff_login_save.h"
#include "screens/staff/staff_message.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_input.h"

namespace {

// The enum value is the slot in fields_, Name 0 to Password 3, so a new Field also needs a larger
// array.
std::size_t indexOf(StaffForm::Field field) { return static_cast<std::size_t>(field); }

}  // namespace

AppDialog* StaffFormDialog::open(QWidget* context, ApiService& api, std::optional<Json> record,
                                 std::optional<QString> ownerId, std::function<void(bool edited)> onSaved) {
  // The constructor is private, which rules out std::make_shared. The copies of self in the button
  // handlers keep the object alive after this function returns, and the checkbox handlers rely on
  // that because they capture a bare this.
  auto self = std::shared_ptr<StaffFormDialog>(
      new StaffFormDialog(api, std::move(record), std::move(ownerId), std::move(onSaved)));
  const bool edit = self->form_.isEdit();
  // The buttons are made before the dialog because they are among its options. The handler
  // therefore looks up dialog_ at the click, when it has been set.
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [self] {
    if (self->dialog_ && !self->saving_) {
      self->dialog_->reject();
    }
  });
  cancel->setObjectName(QStringLiteral("cancelStaff"));
  // The task object is dropped when the handler returns, but the save goes on: a QCoro coroutine
  // starts at once and is not cancelled with its task. Its own copy of self keeps the form alive
  // meanwhile.
  KitButton* saveButton = AppButtons::primary(
      l10n::text(edit ? "update_details" : "save_staff"), [self] { QCoro::Task<> saving = save(self); },
      {.icon = ui::Icon::Check});
  saveButton->setObjectName(QStringLiteral("saveStaff"));
  self->cancel_ = cancel;
  self->saveButton_ = saveButton;
  auto* dialog = new AppDialog({.title = l10n::text(edit ? "edit_staff_details" : "add_new_staff"),
                                .subtitle = l10n::text("assign_roles_permissions_hint"),
                                .icon = edit ? ui::Icon::Pencil : ui::Icon::UserPlus,
                                .color = ui::colors::accent,
                                .child = self->body(),
                                .actions = {cancel, saveButton},
                                .maxWidth = 650},
                               context);
  dialog->setObjectName(QStringLiteral("staffFormDialog"));
  // Has to be set before the dialog can be used, since save returns at once while dialog_ is null.
  self->dialog_ = dialog;
  dialog->open();
  return dialog;
}

StaffFormDialog::StaffFormDialog(ApiService& api, std::optional<Json> record, std::optional<QString> ownerId,
                                 std::function<void(bool)> onSaved)
    : api_(api), form_(std::move(record)), ownerId_(std::move(ownerId)), onSaved_(std::move(onSaved)) {}

QWidget* StaffFormDialog::body() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  const bool edit = form_.isEdit();
  // The calls to field() also fill fields_, which typed and validate read later.
  fieldGrid_ = new AppFieldGrid(
      {.children = {field(StaffForm::Field::Name, "staff_name", ui::Icon::User),
                    field(StaffForm::Field::Phone, "phone_number", ui::Icon::Phone),
                    field(StaffForm::Field::Email, "email_address", ui::Icon::Envelope),
                    field(StaffForm::Field::Password, edit ? "new_password_optional" : "login_password", ui::Icon::Lock)},
       .maxColumns = 2});
  layout->addWidget(fieldGrid_);

  auto* heading = new QLabel(l10n::text("screen_access_permissions"));
  heading->setProperty("role", QStringLiteral("subheading"));
  layout->addWidget(heading);
  auto* boxes = new QGridLayout;
  boxes->setSpacing(10);
  int index = 0;
  for (const StaffForm::Permission& permission : StaffForm::kPermissions) {
    auto* box = new QCheckBox(l10n::text(permission.labelKey));
    box->setObjectName(QString::fromLatin1(permission.key));
    // A const lookup needs the key to exist, and the StaffForm constructor has put every key of
    // kPermissions in as a boolean.
    box->setChecked(form_.permissions()[permission.key].get<bool>());
    // Connected after setChecked, so setting the initial state does not call setPermission. The
    // captured key points into the static table and stays valid.
    QObject::connect(box, &QCheckBox::toggled, box,
                     [this, key = permission.key](bool checked) { form_.setPermission(key, checked); });
    // Three boxes to a row: "POS" has index 4 and lands in row 1, column 1, counted from zero.
    boxes->addWidget(box, index / 3, index % 3);
    ++index;
  }
  layout->addLayout(boxes);
  layout->addStretch(1);
  return content;
}

DecoratedField* StaffFormDialog::field(StaffForm::Field which, const char* labelKey, ui::Icon icon) {
  // The e-mail of an existing login is shown but locked, in the line edit as well as in its
  // decoration.
  const bool readOnly = which == StaffForm::Field::Email && form_.isEdit();
  auto* edit = new QLineEdit(form_.initialText(which));
  edit->setReadOnly(readOnly);
  if (which == StaffForm::Field::Password) {
    edit->setEchoMode(QLineEdit::Password);
  }
  if (which == StaffForm::Field::Phone) {
    edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  }
  auto* decorated = new DecoratedField(edit, AppInput::deco(l10n::text(labelKey), icon, {.enabled = !readOnly}));
  decorated->setObjectName(QStringLiteral("staffField%1").arg(indexOf(which)));
  fields_[indexOf(which)] = decorated;
  return decorated;
}

// Gives the text untrimmed, and an empty one when the field no longer exists.
QString StaffFormDialog::typed(StaffForm::Field which) const {
  const QPointer<DecoratedField>& decorated = fields_[indexOf(which)];
  const auto* edit = decorated ? qobject_cast<QLineEdit*>(decorated->editor()) : nullptr;
  return edit ? edit->text() : QString();
}

// Goes through all the fields without stopping at the first problem, so each one gets its message
// or has an old one cleared. A malformed address counts as valid here, and save has to ask about
// it again.
bool StaffFormDialog::validate() {
  bool valid = true;
  for (const StaffForm::Field which :
       {StaffForm::Field::Name, StaffForm::Field::Phone, StaffForm::Field::Email, StaffForm::Field::Password}) {
    std::optional<QString> problem = form_.problem(which, typed(which));
    // A malformed address has a dialog of its own; the field only says what is missing.
    if (problem == QLatin1String("invalid_email")) {
      problem.reset();
    }
    if (fields_[indexOf(which)]) {
      fields_[indexOf(which)]->setError(problem ? l10n::text(problem->toUtf8().constData()) : QString());
    }
    valid = valid && !problem;
  }
  // A message under a field makes its row taller.
  if (fieldGrid_ && fieldGrid_->layout()) {
    fieldGrid_->layout()->invalidate();
    fieldGrid_->updateGeometry();
  }
  return valid;
}

// Keeps the flag and the widgets in step. The pointers are tested because this also runs after the
// wait in save, when the dialog may be gone.
void StaffFormDialog::setSaving(bool saving) {
  saving_ = saving;
  if (dialog_) {
    dialog_->setClosable(!saving);
  }
  if (saveButton_) {
    saveButton_->setBusy(saving);
  }
  if (cancel_) {
    cancel_->setEnabled(!saving);
  }
}

QCoro::Task<> StaffFormDialog::save(std::shared_ptr<StaffFormDialog> self) {
  // The saving_ test comes first, so a second click during a save sends nothing and leaves the
  // messages alone.
  if (self->saving_ || !self->dialog_ || !self->validate()) {
    co_return;
  }
  // validate has already stopped a missing address, so the only problem left to find here is a
  // malformed one.
  if (self->form_.problem(StaffForm::Field::Email, self->typed(StaffForm::Field::Email))) {
    StaffMessage::show(self->dialog_, l10n::text("invalid_email"), l10n::text("enter_correct_email_format"), true);
    co_return;
  }
  // The order must follow the members of StaffForm::Texts: all four are strings, so a swap would
  // still compile.
  const StaffForm::Texts texts{self->typed(StaffForm::Field::Name), self->typed(StaffForm::Field::Phone),
                               self->typed(StaffForm::Field::Email), self->typed(StaffForm::Field::Password)};
  self->setSaving(true);
  // run takes the form and texts by value, so a checkbox toggled during the wait does not change
  // what is being sent.
  QCoro::Task<StaffLoginSave::Outcome> saving = StaffLoginSave::run(self->api_, self->form_, texts, self->ownerId_);
  const StaffLoginSave::Outcome outcome = co_await saving;
  // Comes before the dialog test so that the flag is cleared in either case.
  self->setSaving(false);
  if (!self->dialog_) {
    co_return;
  }
  if (!outcome.saved) {
    StaffMessage::show(self->dialog_, l10n::text("action_failed"), outcome.message, true);
    co_return;
  }
  const bool edited = self->form_.isEdit();
  // Read before accept() because the success message belongs over the parent, not over the dialog
  // that is closing.
  QWidget* context = self->dialog_->parentWidget();
  self->dialog_->accept();
  StaffMessage::show(context, l10n::text("success"),
                     l10n::text(edited ? "staff_details_updated_success" : "staff_account_created_success"), false);
  if (self->onSaved_) {
    self->onSaved_(edited);
  }
}
