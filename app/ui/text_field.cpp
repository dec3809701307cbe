/*
 * Puts a label, a framed line edit and an error line into one widget. plain() and password()
 * construct the field and then set up its input for the kind of text. Focus events caught from the
 * input and messages given to setError() both end in markBox(), which sets a property on the frame
 * and has the style sheet redraw it.
 */
#include "ui/text_field.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/field_message.h"
#include "ui/icon_label.h"
#include "ui/sheet_units.h"

TextField* TextField::plain(std::optional<ui::Icon> leading, Qt::InputMethodHints keyboard, QWidget* parent) {
  auto* field = new TextField(leading, parent);
  field->input_->setInputMethodHints(keyboard);
  // Telephone numbers, other numbers and e-mail addresses read left to right in every
  // language: "0300 0000000" would otherwise show as "0000000 0300" in Arabic.
  const Qt::InputMethodHints leftToRight = Qt::ImhDialableCharactersOnly | Qt::ImhDigitsOnly |
                                           Qt::ImhFormattedNumbersOnly | Qt::ImhEmailCharactersOnly;
  // One matching hint is enough. The direction must be set before alignInput(), which does nothing
  // for an input without a direction of its own.
  if (keyboard & leftToRight) {
    field->input_->setLayoutDirection(Qt::LeftToRight);
    field->alignInput();
  }
  return field;
}

TextField* TextField::password(QWidget* parent) {
  auto* field = new TextField(ui::Icon::Lock, parent);
  field->input_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  field->addVisibilityToggle();
  return field;
}

TextField::TextField(std::optional<ui::Icon> leading, QWidget* parent)
    : QWidget(parent),
      label_(new QLabel(this)),
      box_(new QFrame(this)),
      input_(new QLineEdit(box_)),
      error_(new FieldMessage(this)) {
  label_->setProperty("role", QStringLiteral("label"));
  label_->setProperty("tone", QStringLiteral("text"));
  label_->setBuddy(input_);
  box_->setProperty("kind", QStringLiteral("fieldBox"));
  // Focus goes to the inner line edit, not to this widget, so its events have to be watched from
  // outside to mark the frame.
  input_->installEventFilter(this);

  auto* boxLayout = new QHBoxLayout(box_);
  boxLayout->setContentsMargins(12, 0, 8, 0);
  boxLayout->setSpacing(10);
  if (leading) {
    boxLayout->addWidget(new IconLabel(*leading, "medium", "muted", box_));
  }
  boxLayout->addWidget(input_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  layout->addWidget(label_);
  layout->addWidget(box_);
  layout->addWidget(error_);
}

void TextField::setLabel(const QString& label) {
  label_->setText(label);
  input_->setAccessibleName(label);
}

void TextField::setError(const QString& message) {
  error_->setMessage(message);
  // An empty message clears the mark, so setError() with an empty string also ends the error
  // state.
  markBox("invalid", !message.isEmpty());
}

QString TextField::error() const { return error_->text(); }

QString TextField::text() const { return input_->text(); }

// The echo mode itself is the record of whether the text is shown; there is no separate flag to
// keep in step.
bool TextField::isTextShown() const { return input_->echoMode() == QLineEdit::Normal; }

bool TextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    markBox("focused", event->type() == QEvent::FocusIn);
  }
  return QWidget::eventFilter(watched, event);
}

void TextField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) {
    alignInput();
  }
  QWidget::changeEvent(event);
}

// A left-to-right entry still starts where the page's reading starts.
void TextField::alignInput() {
  if (input_->testAttribute(Qt::WA_SetLayoutDirection)) {
    // isRightToLeft() asks this widget, not the input, whose own direction is fixed. AlignAbsolute
    // keeps Qt from mirroring the side chosen here.
    input_->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
  }
}

void TextField::addVisibilityToggle() {
  toggle_ = new QPushButton(box_);
  toggle_->setProperty("kind", QStringLiteral("fieldIcon"));
  toggle_->setCursor(Qt::PointingHandCursor);
  // Without focus of its own, the button leaves the caret in the input when it is clicked.
  toggle_->setFocusPolicy(Qt::NoFocus);
  box_->layout()->addWidget(toggle_);
  connect(toggle_, &QPushButton::clicked, this, [this] { showVisibility(!isTextShown()); });
  // Sets the hidden state and the first icon together.
  showVisibility(false);
}

// Needs toggle_, so addVisibilityToggle() must have created it first.
void TextField::showVisibility(bool shown) {
  input_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  toggle_->setIcon(ui::icon(shown ? ui::Icon::Eye : ui::Icon::EyeSlash));
}

void TextField::markBox(const char* state, bool on) { ui::markState(box_, state, on); }
