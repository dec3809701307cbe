/*
 * Shows the reason chips and the note field and writes each change straight into the close model,
 * then emits changed(). The model is held by reference and must outlive the card.
 */
#include "screens/sales/till/shift_reason_card.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_close_model.h"
#include "screens/sales/till/till_chip_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"

namespace {

constexpr int kReasonColumns = 3;
constexpr int kReasonNoteLines = 2;

}  // namespace

ShiftReasonCard::ShiftReasonCard(ShiftCloseModel& model, QWidget* parent)
    : QWidget(parent), model_(model), reasons_(new TillChipArea(kReasonColumns, this)), note_(new QPlainTextEdit) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(PosUi::sectionTitle(l10n::text("pos_variance_reason"), ui::Icon::Warning));
  layout->addWidget(reasons_);
  const int minimum = model_.session().varianceNoteMinLength();
  note_->setTabChangesFocus(true);
  note_->setPlaceholderText(l10n::text("pos_variance_note_hint", QStringList{QString::number(minimum)}));
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * kReasonNoteLines + 14);
  // Filled before the signal is connected, so that showing the stored note does not count as a
  // change.
  note_->setPlainText(model_.note());
  connect(note_, &QPlainTextEdit::textChanged, this, [this] {
    // Setting the shortened text fires textChanged again, and that inner call stores the note and
    // emits changed(); the outer one therefore returns without doing either. The cursor is moved
    // because setPlainText() puts it back at the start.
    if (note_->toPlainText().size() > ShiftCloseModel::kMaxNoteLength) {
      note_->setPlainText(note_->toPlainText().left(ShiftCloseModel::kMaxNoteLength));
      note_->moveCursor(QTextCursor::End);
      return;
    }
    model_.setNote(note_->toPlainText());
    emit changed();
  });
  layout->addWidget(new DecoratedField(note_, PosUi::input(l10n::text("pos_variance_note"))));
  showReasons();
}

void ShiftReasonCard::showReasons() {
  QList<QWidget*> chips;
  for (const char* reason : ShiftCloseModel::kReasons) {
    const QString code = QString::fromLatin1(reason);
    chips << TillChipArea::chip(Localizer::instance().text(QStringLiteral("pos_reason_") + code), ui::colors::danger,
                                model_.reason() == code, std::nullopt, [this, code] {
                                  model_.selectReason(code);
                                  // Replaces the chip whose action is still running. That works
                                  // because fill() deletes the old chips later, not at once.
                                  showReasons();
                                  emit changed();
                                });
  }
  reasons_->fill(chips);
}
