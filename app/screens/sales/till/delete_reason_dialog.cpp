/*
 * Collects a reason code and a note, and gives them to the coroutine caller once the dialog
 * closes. Each change of either field runs followEntries, which updates the note's hint and the
 * confirm button by the rules of DeleteReason. Confirming emits the reason and then accepts;
 * show() catches that signal in a shared value, from which its task gets the answer.
 */
#include "screens/sales/till/delete_reason_dialog.h"

#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"
#include "widgets/dialog_answer.h"

namespace {

const std::pair<QColor, QColor> kRedBand{QColor(0xB9, 0x1C, 0x1C), QColor(0xDC, 0x26, 0x26)};

}  // namespace

DeleteReasonDialog::DeleteReasonDialog(QWidget* parent)
    : TillDialog(kWidth,
                 {ui::Icon::Trash, l10n::text("pos_delete_reason_title"), l10n::text("pos_delete_reason_subtitle"),
                  kRedBand},
                 parent),
      reasons_(new QComboBox),
      note_(new QLineEdit),
      noteBox_(new DecoratedField(note_, PosUi::input(l10n::text("pos_note")))) {
  setObjectName(QStringLiteral("deleteReasonDialog"));
  setWindowTitle(l10n::text("pos_delete_reason_title"));
  for (const QString& code : DeleteReason::codes()) {
    // The untranslated code travels as item data, so the label can change with the language. The
    // code wrong_item, for example, is shown by the key pos_void_reason_wrong_item.
    reasons_->addItem(Localizer::instance().text(QStringLiteral("pos_void_reason_") + code), code);
  }
  body()->addWidget(new DecoratedField(reasons_, PosUi::input(l10n::text("pos_reason"))));
  note_->setMaxLength(DeleteReason::kMaxNoteLength);
  body()->addWidget(noteBox_);
  addActionRow(ActionSpread::AtEnd);
  confirm_ = new KitButton(l10n::text("pos_delete_confirm"), PosUi::primaryButton(ui::colors::danger), ui::Icon::Trash);
  confirm_->setAction([this] { confirm(); });
  addAction(confirm_);
  // Connected only after the box is filled: adding the first item changes the current index, and
  // followEntries would then use confirm_ while it is still null.
  connect(reasons_, &QComboBox::currentIndexChanged, this, &DeleteReasonDialog::followEntries);
  connect(note_, &QLineEdit::textChanged, this, &DeleteReasonDialog::followEntries);
  new FormKeyboard(this, {note_}, confirm_);
  followEntries();
}

DeleteReason DeleteReasonDialog::reason() const {
  return DeleteReason::of(reasons_->currentData().toString(), note_->text());
}

void DeleteReasonDialog::followEntries() {
  const QString code = reasons_->currentData().toString();
  noteBox_->setHint(code == DeleteReason::kOther ? l10n::text("pos_note_required") : l10n::text("pos_optional"));
  confirm_->setEnabled(DeleteReason::mayConfirm(code, note_->text()));
}

void DeleteReasonDialog::confirm() {
  const QString code = reasons_->currentData().toString();
  // The rule is applied again here, so confirming does not depend on the button having been
  // disabled.
  if (!DeleteReason::mayConfirm(code, note_->text())) {
    return;
  }
  // Emitted before accept(), so the reason is already stored when the dialog closes.
  emit answered(reason());
  accept();
}

QCoro::Task<std::optional<DeleteReason>> DeleteReasonDialog::show(QWidget* parent) {
  auto* dialog = new DeleteReasonDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog deletes itself on close, so the answer lives in a shared value outside it. It stays
  // empty unless answered is emitted, which is how a cancel is told apart.
  auto given = std::make_shared<std::optional<DeleteReason>>();
  connect(dialog, &DeleteReasonDialog::answered, dialog, [given](const DeleteReason& reason) { *given = reason; });
  dialog->open();
  return DialogAnswer::valueOf(dialog, given);
}
