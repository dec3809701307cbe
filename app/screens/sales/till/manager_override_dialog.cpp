/*
 * Asks a chosen approver for a PIN, posts it with the refused request to the approvals endpoint
 * and reports the result. open() gathers the approvers from the local store and shows the dialog;
 * approve() checks the entries and sends them, and conclude() either finishes or shows why not.
 * Approval and continuing as pending both end in finish(), which stores the result, emits it and
 * closes. The busy state spans the request and locks the controls that could disturb it.
 */
#include "screens/sales/till/manager_override_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <qcoro/qcorotask.h>

#include "db/pos_local_store.h"
#include "l10n/localizer.h"
#include "services/http/api_service.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"

namespace {

const std::pair<QColor, QColor> kAmber{QColor(0xB4, 0x53, 0x09), QColor(0xD9, 0x77, 0x06)};

QString approverLabel(const OverrideApprover& approver) {
  const QString role = approver.isOwner() ? l10n::text("pos_role_owner") : l10n::text("pos_role_manager");
  return approver.name + QStringLiteral("  (") + role + QLatin1Char(')');
}

}  // namespace

// What is built depends on the request and the approvers. Without approvers there is no approver
// box, PIN field or approve button, and without allowPending no pending button; those pointers
// then stay null. The api is held by reference and must outlive the dialog.
ManagerOverrideDialog::ManagerOverrideDialog(ApiService& api, PosSession session, OverrideRequest request,
                                             QList<OverrideApprover> approvers, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::Shield, l10n::text("pos_override_title"), QString(), kAmber}, parent),
      api_(api),
      session_(std::move(session)),
      request_(std::move(request)),
      approvers_(std::move(approvers)),
      error_(new QLabel(content())) {
  setObjectName(QStringLiteral("managerOverrideDialog"));
  setWindowTitle(l10n::text("pos_override_title"));
  // The reason is read whole, however long: the band would cut it after two lines.
  auto* reason = new QLabel(request_.reason, content());
  reason->setWordWrap(true);
  reason->setProperty("role", QStringLiteral("formHeading"));
  body()->addWidget(reason);
  if (approvers_.isEmpty()) {
    auto* none = new QLabel(l10n::text("pos_override_no_approvers"), content());
    none->setWordWrap(true);
    none->setProperty("tone", QStringLiteral("muted"));
    body()->addWidget(none);
  } else {
    body()->addWidget(buildApproverFields());
  }
  error_->setWordWrap(true);
  error_->setProperty("tone", QStringLiteral("danger"));
  error_->hide();
  body()->addWidget(error_);
  if (request_.allowPending) {
    auto* hint = new QLabel(l10n::text("pos_override_pending_hint"), content());
    hint->setWordWrap(true);
    hint->setProperty("role", QStringLiteral("caption"));
    hint->setProperty("tone", QStringLiteral("muted"));
    body()->addWidget(hint);
  }
  buildActions();
  // pin_ and approve_ are both created exactly when there are approvers, so testing one covers
  // both.
  if (pin_ != nullptr) {
    new FormKeyboard(this, {pin_}, approve_);
  }
}

ManagerOverrideDialog* ManagerOverrideDialog::open(QWidget* parent, ApiService& api, PosLocalStore& store,
                                                   PosSession session, OverrideRequest request) {
  // An unreadable cache offers no approver: the dialog then says so.
  const DbResult<std::vector<PosLocalStore::Row>> staff = store.cachedStaff(session.userId);
  // The session's ids have to be read before the session is moved into the dialog below.
  QList<OverrideApprover> approvers =
      staff ? ManagerOverrideModel::approversFrom(staff.value(), session.actorId) : QList<OverrideApprover>{};
  auto* dialog = new ManagerOverrideDialog(api, std::move(session), std::move(request), std::move(approvers), parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qualified because the static open() hides the one of QDialog. It returns at once, so the
  // caller gets the dialog while it is still showing and listens to answered.
  dialog->QDialog::open();
  return dialog;
}

QWidget* ManagerOverrideDialog::buildApproverFields() {
  auto* fields = new QWidget(content());
  auto* layout = new QVBoxLayout(fields);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  approverBox_ = new QComboBox;
  for (const OverrideApprover& approver : approvers_) {
    // The label is for display only; the staff id stored as item data is what selectedApprover
    // returns.
    approverBox_->addItem(approverLabel(approver), approver.staffId);
  }
  layout->addWidget(new DecoratedField(approverBox_, PosUi::input(l10n::text("pos_override_approver"),
                                                                  {.icon = ui::Icon::User})));
  pin_ = new QLineEdit;
  pin_->setEchoMode(QLineEdit::Password);
  pin_->setMaxLength(ManagerOverrideModel::kMaxPinLength);
  // These hints only steer an on-screen keyboard and do not stop other characters, so the PIN is
  // still checked before it is sent.
  pin_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  layout->addWidget(new DecoratedField(pin_, PosUi::input(l10n::text("pos_override_pin"), {.icon = ui::Icon::Key})));
  return fields;
}

void ManagerOverrideDialog::buildActions() {
  addActionRow(ActionSpread::AtEnd);
  if (request_.allowPending) {
    pending_ = new KitButton(l10n::text("pos_override_continue_pending"), PosUi::outlineButton());
    // Pending also closes the dialog as accepted, so a caller must read the result: acceptance
    // alone does not mean approval.
    pending_->setAction([this] { finish({.approved = false, .pending = true}); });
    addAction(pending_);
  }
  if (!approvers_.isEmpty()) {
    approve_ = new KitButton(l10n::text("pos_override_approve"), PosUi::primaryButton(), ui::Icon::Check);
    approve_->setAction([this] { approve(); });
    addAction(approve_);
  }
}

std::optional<QString> ManagerOverrideDialog::selectedApprover() const {
  // The box is missing when there are no approvers, and an index of -1 means nothing is chosen.
  if (approverBox_ == nullptr || approverBox_->currentIndex() < 0) {
    return std::nullopt;
  }
  return approverBox_->currentData().toString();
}

void ManagerOverrideDialog::approve() {
  // Stops a second request from being sent while the first is still running.
  if (isBusy()) {
    return;
  }
  const std::optional<QString> approver = selectedApprover();
  // A problem comes back as a translation key and ends the attempt before anything is sent; null
  // lets it go on.
  if (const char* problem = ManagerOverrideModel::pinProblem(approver, pin_->text())) {
    showError(Localizer::instance().text(QString::fromLatin1(problem)));
    return;
  }
  setBusy(true);
  // Clears the error of an earlier attempt, so that it does not stand beside the new request.
  showError(QString());
  // The request runs outside the dialog; its answer reaches the dialog only while it lives.
  QCoro::connect(api_.post(QString::fromLatin1(ManagerOverrideModel::kApprovalsPath),
                           ManagerOverrideModel::requestBody(session_, *approver, pin_->text(), request_)),
                 this, [this](const ApiResult& result) { conclude(ManagerOverrideModel::answerOf(result)); });
}

void ManagerOverrideDialog::conclude(const OverrideAnswer& answer) {
  // Released before the answer is looked at, so that after a refusal the fields can be used for
  // another try.
  setBusy(false);
  if (answer.granted) {
    finish(*answer.granted);
    return;
  }
  showError(Localizer::instance().text(QString::fromLatin1(answer.messageKey)));
}

void ManagerOverrideDialog::finish(const OverrideResult& result) {
  // Set before the signal, so that a slot reading outcome() sees the same result as its argument.
  // A cancel does not pass through here and leaves it empty.
  outcome_ = result;
  emit answered(result);
  accept();
}

void ManagerOverrideDialog::showError(const QString& text) {
  error_->setText(text);
  // An empty text hides the line, so it takes no room in the layout when there is nothing to say.
  error_->setVisible(!text.isEmpty());
}

void ManagerOverrideDialog::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  // Each control is tested because the constructor may have left it out. Disabling the pending
  // button keeps it from finishing the dialog while an approval is still on its way.
  if (pending_ != nullptr) {
    pending_->setEnabled(!busy);
  }
  if (approve_ != nullptr) {
    approve_->setBusy(busy);
  }
  if (approverBox_ != nullptr) {
    approverBox_->setEnabled(!busy);
  }
}
