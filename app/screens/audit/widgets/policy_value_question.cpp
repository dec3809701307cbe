/*
 * Puts a one-field dialog on screen and turns its result into a task the caller can wait on. ask
 * and open share one optional string: the dialog's finished handler fills it, and
 * DialogAnswer::valueOf gets it together with the dialog.
 */
#include "screens/audit/widgets/policy_value_question.h"

#include <QLineEdit>
#include <QPointer>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_input.h"
#include "widgets/dialog_answer.h"

QCoro::Task<std::optional<QString>> PolicyValueQuestion::ask(QWidget* context, Question question) {
  // Stays without a value unless the dialog is accepted. An accepted empty field gives an empty
  // string instead, which a caller can tell from a cancel.
  auto typed = std::make_shared<std::optional<QString>>();
  return DialogAnswer::valueOf(open(context, question, typed), typed);
}

AppDialog* PolicyValueQuestion::open(QWidget* context, const Question& question,
                                     std::shared_ptr<std::optional<QString>> typed) {
  auto* edit = new QLineEdit(question.initial);
  edit->setObjectName(QStringLiteral("policyValue"));
  if (question.pin) {
    edit->setEchoMode(QLineEdit::Password);
    // Eight is also the longest PIN that StaffPolicyInput::pin accepts. The digits-only setting
    // below is just a hint to input methods, so the caller still has to check the text.
    edit->setMaxLength(8);
    edit->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  } else {
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  auto* field = new DecoratedField(
      edit, AppInput::deco(question.pin ? l10n::text("pos_override_pin") : question.title,
                           question.pin ? ui::Icon::Key : ui::Icon::Pencil, {.helper = question.helper}));
  // The buttons are made before the dialog they close, so their handlers share this holder, which
  // is filled once the dialog exists.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] { (*dialog)->reject(); });
  KitButton* save = AppButtons::primary(l10n::text("save"), [dialog] { (*dialog)->accept(); });
  save->setObjectName(QStringLiteral("policyValueSave"));
  *dialog = new AppDialog({.title = question.title,
                           .icon = question.pin ? ui::Icon::Key : ui::Icon::Sliders,
                           .color = ui::colors::accent,
                           .child = field,
                           .actions = {cancel, save},
                           .maxWidth = 420},
                          context);
  (*dialog)->setObjectName(QStringLiteral("policyValueDialog"));
  // The typed PIN lives in the field alone, and goes with it as the dialog closes.
  QObject::connect(*dialog, &QDialog::finished, edit, [edit, typed](int result) {
    // finished comes after a cancel too, so the result decides whether the text is kept.
    if (result == QDialog::Accepted) {
      *typed = edit->text().trimmed();
    }
    // Must come after the text is read above.
    edit->clear();
  });
  (*dialog)->open();
  edit->setFocus();
  return *dialog;
}
