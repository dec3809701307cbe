/*
 * Lays out the shift opening form, ties its fields to model_ and runs the saving. Typed text and
 * pressed chips change the model first or through the field's signal, and the chip rows are then
 * built again from it. submit() checks the model, sets the dialog busy, saves the counter name if
 * one is asked for and then opens the shift. A failed name save skips the opening; otherwise the
 * opening's outcome decides. Either way conclude() ends the busy state and closes the dialog only
 * on success.
 */
#include "screens/sales/till/shift_open_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "l10n/localizer.h"
#include "screens/sales/till/counter_name_rule.h"
#include "screens/sales/till/till_chip_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"

namespace {

constexpr double kAvatarSize = 40;
constexpr int kNoteColumns = 4;
constexpr int kOpeningSuggestionColumns = 2;

QString subtitleFor(const PosSession& session) {
  return l10n::text("pos_open_shift_subtitle", QMap<QString, QString>{{QStringLiteral("staff"), session.actorName},
                                                                       {QStringLiteral("terminal"),
                                                                        PosUi::counterLabel(session)}});
}

}  // namespace

// The order of construction matters. The base comes first and reads the session parameter for the
// subtitle before it is moved into session_. model_ then reads session_, which the class declares
// ahead of it; with the members swapped it would read a session not yet built.
ShiftOpenDialog::ShiftOpenDialog(QString currency, PosSession session, Actions actions, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::Rocket, l10n::text("pos_open_shift_title"), subtitleFor(session)}, parent),
      currency_(std::move(currency)),
      session_(std::move(session)),
      actions_(std::move(actions)),
      model_(session_.denominations(),
             session_.isManager() && session_.counterName.value_or(QString()).trimmed().isEmpty(),
             session_.counterName.value_or(QString())) {
  setObjectName(QStringLiteral("shiftOpenDialog"));
  setWindowTitle(l10n::text("pos_open_shift_title"));
  body()->addWidget(buildStaffRow());
  // Without this section counter_ and suggestions_ stay null, which the entry list below and
  // setBusy() test for.
  if (model_.needsCounterName()) {
    body()->addWidget(buildCounterSection());
  }
  body()->addWidget(buildFloatSection());
  auto* hint = new QLabel(l10n::text("pos_open_shift_hint"), content());
  hint->setWordWrap(true);
  hint->setProperty("role", QStringLiteral("caption"));
  hint->setProperty("tone", QStringLiteral("muted"));
  body()->addWidget(hint);
  addActionRow(ActionSpread::Shared);
  open_ = new KitButton(l10n::text("pos_open_shift_action"), PosUi::primaryButton(), ui::Icon::Check);
  open_->setAction([this] { submit(); });
  addAction(open_);
  // The counter's name comes first when it is asked for: it is the empty entry.
  QList<QLineEdit*> entries{float_};
  if (counter_ != nullptr) {
    entries.prepend(counter_);
  }
  new FormKeyboard(this, entries, open_);
}

QWidget* ShiftOpenDialog::buildStaffRow() {
  auto* staff = new QWidget(content());
  auto* row = new QHBoxLayout(staff);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(PosUi::avatar(session_.actorName, kAvatarSize));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* caption = new QLabel(l10n::text("pos_receipt_counter_staff"));
  caption->setProperty("role", QStringLiteral("caption"));
  caption->setProperty("tone", QStringLiteral("muted"));
  auto* name = new QLabel(session_.actorName);
  name->setProperty("role", QStringLiteral("formHeading"));
  texts->addWidget(caption);
  texts->addWidget(name);
  row->addLayout(texts, 1);
  // When the name is asked for in the section below, the row leaves the counter's label out.
  if (!model_.needsCounterName()) {
    row->addWidget(PosUi::pill(PosUi::counterLabel(session_), ui::colors::navy, ui::Icon::Tag));
  }
  return staff;
}

QWidget* ShiftOpenDialog::buildCounterSection() {
  auto* section = new QWidget(content());
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(PosUi::sectionTitle(l10n::text("pos_counter_name_title"), ui::Icon::Tag));
  counter_ = new QLineEdit(model_.counterName());
  counter_->setMaxLength(CounterNameRule::kMaxLength);
  layout->addWidget(new DecoratedField(
      counter_, PosUi::input(l10n::text("pos_counter_name_label"),
                             {.hint = Localizer::instance().text(QString::fromLatin1(CounterNameRule::kSuggestionKeys[0])),
                              .icon = ui::Icon::Tag})));
  // textChanged also fires for setText(), so a name taken from a suggestion chip reaches the model
  // the same way as a typed one. The handler fills suggestions_, so the field's text must not
  // change before that area is made just below.
  connect(counter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setCounterName(text);
    showSuggestions();
  });
  suggestions_ = new TillChipArea(kOpeningSuggestionColumns, section);
  layout->addWidget(suggestions_);
  showSuggestions();
  return section;
}

void ShiftOpenDialog::showSuggestions() {
  QList<QWidget*> chips;
  for (const char* key : CounterNameRule::kSuggestionKeys) {
    const QString name = Localizer::instance().text(QString::fromLatin1(key));
    // A chip is marked only when the field holds exactly its name. Its press just sets the text;
    // the field's signal then updates the model and the marks.
    KitButton* chip = TillChipArea::chip(name, ui::colors::navy, counter_->text() == name, std::nullopt,
                                         [this, name] { counter_->setText(name); });
    // setBusy() reaches only the chips that exist when it runs, so chips made during a save have
    // to start disabled.
    chip->setEnabled(!isBusy());
    chips << chip;
  }
  suggestions_->fill(chips);
}

QWidget* ShiftOpenDialog::buildFloatSection() {
  auto* section = new QWidget(content());
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(PosUi::sectionTitle(l10n::text("pos_opening_float"), ui::Icon::Money));
  float_ = new QLineEdit(model_.floatText());
  float_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  QFont figures = float_->font();
  figures.setBold(true);
  figures.setPointSizeF(figures.pointSizeF() * 1.4);
  float_->setFont(figures);
  layout->addWidget(
      new DecoratedField(float_, PosUi::input(QString(), {.hint = QStringLiteral("0"),
                                                          .prefix = currency_ + QStringLiteral("  ")})));
  // textEdited fires for the user's edits but not for setText(). The note chips and the clear
  // button write the field with setText(), and passing that through typeFloat() would wipe the
  // note count they rely on.
  connect(float_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.typeFloat(text);
    if (model_.floatText() != text) {
      // The cursor moves back by the zeros the model removed: 5 typed after "0" gives "05" with
      // the cursor at 2, the model keeps "5", and the cursor lands at 1. Deleting the 1 of "1005"
      // leaves the cursor at 0 before "005"; two zeros go, and the result of -2 is raised to 0.
      const int cursor = float_->cursorPosition() - static_cast<int>(text.size() - model_.floatText().size());
      float_->setText(model_.floatText());
      float_->setCursorPosition(std::max(0, cursor));
    }
    showNotes();
  });

  auto* quick = new QHBoxLayout;
  auto* caption = new QLabel(l10n::text("pos_quick_denominations"));
  caption->setProperty("role", QStringLiteral("caption"));
  caption->setProperty("tone", QStringLiteral("muted"));
  quick->addWidget(caption, 1);
  clear_ = new KitButton(l10n::text("pos_clear"), PosUi::outlineButton(), ui::Icon::Eraser);
  // setText() does not run the edit handler, so the model is cleared here directly and the chips
  // are drawn again for their counts.
  clear_->setAction([this] {
    model_.clear();
    float_->setText(model_.floatText());
    showNotes();
  });
  quick->addWidget(clear_);
  layout->addLayout(quick);
  notes_ = new TillChipArea(kNoteColumns, section);
  layout->addWidget(notes_);
  showNotes();
  return section;
}

// Makes the whole row anew from the model's counts, after a typed edit, an added note or a clear.
// Each chip captures its note by value, since its action runs long after the loop has ended.
void ShiftOpenDialog::showNotes() {
  QList<QWidget*> chips;
  const QList<double>& denominations = model_.denominations();
  for (int i = 0; i < denominations.size(); ++i) {
    const double note = denominations.at(i);
    PosNoteChip* chip = PosUi::noteChip(model_.notes(note), note, i, [this, note] {
      if (isBusy()) {
        return;
      }
      model_.addNote(note);
      float_->setText(model_.floatText());
      showNotes();
    });
    chip->setEnabled(!isBusy());
    chips << chip;
  }
  notes_->fill(chips);
}

// The check for a running save keeps a second press from starting another one. The model's problem
// is looked up before the dialog goes busy, so a refusal leaves nothing to undo.
void ShiftOpenDialog::submit() {
  if (isBusy()) {
    return;
  }
  if (const char* problem = model_.problem()) {
    PosUi::snack(this, Localizer::instance().text(QString::fromLatin1(problem)), true);
    return;
  }
  // Stays on across both saves, the name and then the shift; conclude() takes it back.
  setBusy(true);
  if (!model_.needsCounterName()) {
    openShift();
    return;
  }
  // The name stays saved even when the shift then fails to open.
  QCoro::connect(actions_.saveCounterName(model_.counterName()), this, [this](const TillSaveOutcome& outcome) {
    if (outcome.saved()) {
      openShift();
    } else {
      conclude(outcome);
    }
  });
}

void ShiftOpenDialog::openShift() {
  // With the dialog as context, an outcome that arrives after it is destroyed is not delivered.
  // The name save is connected the same way.
  QCoro::connect(actions_.openShift(model_.opening()), this,
                 [this](const TillSaveOutcome& outcome) { conclude(outcome); });
}

// The busy state ends first, so after a refusal the buttons work again and the user can retry. An
// opening that still waits to be sent counts as saved: it closes the dialog too, only with another
// message.
void ShiftOpenDialog::conclude(const TillSaveOutcome& outcome) {
  setBusy(false);
  if (!outcome.saved()) {
    PosUi::snack(this, PosUi::errorText(*outcome.failure), true);
    return;
  }
  // The success message goes to another target than the error above, because this dialog closes on
  // the next step.
  PosUi::snack(messageTarget(),
               outcome.waitingToSend ? l10n::text("pos_shift_opened_offline") : l10n::text("pos_shift_opened"));
  accept();
}

// The base is set first, so that isBusy() already gives the new value to chips built from here on;
// the loops then bring the existing ones in line. It needs clear_, open_ and notes_, so it must
// not run before the constructor has made them.
void ShiftOpenDialog::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  clear_->setEnabled(!busy);
  open_->setBusy(busy);
  for (QWidget* chip : notes_->chips()) {
    chip->setEnabled(!busy);
  }
  if (suggestions_ != nullptr) {
    for (QWidget* chip : suggestions_->chips()) {
      chip->setEnabled(!busy);
    }
  }
}
