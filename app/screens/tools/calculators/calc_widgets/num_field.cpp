/*
 * Joins a line edit, spin buttons and a message line to a set of number rules. Typed text runs
 * through onEdited, which filters it, has the rules read it, shows the message and emits changed
 * if the entry is accepted. Steps start from the held value instead of the text, then rewrite the
 * text and emit as well. setValue is the way back from the calculator and emits nothing, so the
 * two can update each other without a loop.
 */
#include "num_field.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "calc_look.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icons.h"
#include "ui/painting.h"

namespace {

constexpr double kCompactWidth = 125;

QPushButton* spinButton(ui::Icon icon, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setProperty("kind", QStringLiteral("fieldIcon"));
  button->setIcon(ui::icon(icon, ui::colors::muted));
  button->setIconSize(QSize(12, 12));
  button->setFixedSize(22, 16);
  // Tab runs from field to field; the arrow keys step instead.
  button->setFocusPolicy(Qt::NoFocus);
  // Holding the button down repeats its click, so every repeat steps and emits changed.
  button->setAutoRepeat(true);
  return button;
}

QLabel* sideText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("role", "caption");
  label->setProperty("tone", "muted");
  // Hidden when empty, and otherwise left to show with the field: showing it now would
  // style it before the field has its place, and again once it has.
  if (text.isEmpty()) {
    label->hide();
  }
  return label;
}

}  // namespace

// The initialisers depend on the order in which the header declares the members: the text is
// formatted by rules_, the input and buttons are children of box_, and the message starts from
// options_.
NumField::NumField(const QString& label, Value value, NumFieldRules rules, Options options, QWidget* parent)
    : QWidget(parent),
      rules_(std::move(rules)),
      options_(std::move(options)),
      value_(value),
      box_(new QFrame(this)),
      input_(new QLineEdit(rules_._format(value), box_)),
      up_(spinButton(ui::Icon::ChevronUp, box_)),
      down_(spinButton(ui::Icon::ChevronDown, box_)),
      message_(new ElidedLabel(options_.helpText, 2, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* title = new ElidedLabel(label, 1, this);
  title->setProperty("role", "label");
  title->setProperty("tone", "text");
  column->addWidget(title);

  box_->setProperty("kind", QStringLiteral("fieldBox"));
  box_->setMinimumHeight(44);
  // The field reads left to right in every language: prefix first, unit and steps last.
  box_->setLayoutDirection(Qt::LeftToRight);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(10, 0, 4, 0);
  row->setSpacing(4);
  row->addWidget(sideText(options_.prefix, box_));
  input_->setLayoutDirection(Qt::LeftToRight);
  // AlignAbsolute keeps the text on the left in right-to-left languages too.
  input_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  input_->setPlaceholderText(options_.hint);
  input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  input_->installEventFilter(this);
  row->addWidget(input_, 1);
  row->addWidget(sideText(options_.unit, box_));
  auto* steps = new QVBoxLayout;
  steps->setSpacing(0);
  steps->addWidget(up_);
  steps->addWidget(down_);
  row->addLayout(steps);
  if (!rules_.step) {
    up_->hide();
    down_->hide();
  }
  column->addWidget(box_);

  message_->setProperty("role", "small");
  message_->setProperty("tone", "muted");
  message_->setVisible(!options_.helpText.isEmpty());
  column->addWidget(message_);

  // textEdited fires for the user's typing only, not for setText, so the rewrites in this class
  // don't come back into onEdited.
  connect(input_, &QLineEdit::textEdited, this, &NumField::onEdited);
  connect(up_, &QPushButton::clicked, this, [this] { step(1); });
  connect(down_, &QPushButton::clicked, this, [this] { step(-1); });
  // Enter moves on to the next field, as Tab does.
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers before it returns, so an event on the stack is enough. The filter on the
    // input lets Tab through.
    QCoreApplication::sendEvent(input_, &tab);
  });
}

NumField* NumField::power(const QString& label, Value value, Value min, Value max) {
  return new NumField(label, value, NumFieldRules::power(min, max), {.unit = QStringLiteral("D")});
}

NumField* NumField::axis(const QString& label, Value value) {
  return new NumField(label, value, NumFieldRules::axis(), {.unit = QStringLiteral("°")});
}

void NumField::setValue(Value value) {
  value_ = value;
  // The rules compare the text with the value and give a new text only when one is needed. Without
  // it both the text and any message stay as they are, so typing isn't disturbed when the
  // calculator hands back the value it has just received.
  const std::optional<QString> rewrite = rules_.rewriteForValue(input_->text(), value);
  if (rewrite) {
    input_->setText(*rewrite);
    showError({});
  }
}

QString NumField::text() const {
  return input_->text();
}

bool NumField::isCompact() const {
  return width() < ui::scaled(this, kCompactWidth);
}

void NumField::onEdited(const QString& typed) {
  const QString kept = NumFieldRules::keepAccepted(typed);
  if (kept != typed) {
    // setText moves the cursor to the end, so its place is worked out first: with one character
    // dropped, a cursor at 2 goes back to 1. The floor of 0 covers a cursor that stood before the
    // dropped characters.
    const int cursor = input_->cursorPosition() - static_cast<int>(typed.size() - kept.size());
    input_->setText(kept);
    input_->setCursorPosition(std::max(cursor, 0));
  }
  const NumFieldRules::Entry entry = rules_.read(kept);
  showError(entry.message());
  // A refused entry leaves value_ at the last accepted one, which is where the next step starts.
  if (entry.accepted()) {
    value_ = entry.value;
    emit changed(entry.value);
  }
}

void NumField::step(int direction) {
  const Value next = rules_._step(value_, direction);
  // Without a next value the text, the message and the calculator are all left alone.
  if (!next) {
    return;
  }
  value_ = next;
  input_->setText(rules_._format(next));
  showError({});
  emit changed(next);
}

void NumField::showError(const QString& message) {
  // The message is kept apart from the help text, because leaving the field needs to know whether
  // an error is showing.
  error_ = message;
  const QString shown = message.isEmpty() ? options_.helpText : message;
  message_->setText(shown);
  message_->setProperty("tone", message.isEmpty() ? "muted" : "danger");
  // A style sheet doesn't look at a changed property by itself; unpolishing and polishing again
  // applies the rules for the new tone.
  message_->style()->unpolish(message_);
  message_->style()->polish(message_);
  message_->setVisible(!shown.isEmpty());
  markBox("invalid", !message.isEmpty());
}

void NumField::markBox(const char* state, bool on) {
  // Restyling is skipped when the state stays the same. A property that was never set reads as
  // false, so the first "off" costs nothing.
  if (box_->property(state).toBool() == on) {
    return;
  }
  box_->setProperty(state, on);
  box_->style()->unpolish(box_);
  box_->style()->polish(box_);
}

bool NumField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Without a step the arrow keys go on to the line edit as usual.
      if ((key == Qt::Key_Up || key == Qt::Key_Down) && rules_.step) {
        step(key == Qt::Key_Up ? 1 : -1);
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      markBox("focused", true);
    } else if (event->type() == QEvent::FocusOut) {
      markBox("focused", false);
      // Tidying changes the text only: value_ stays and changed isn't emitted.
      const std::optional<QString> tidy = rules_.rewriteOnLeaving(input_->text(), value_, !error_.isEmpty());
      if (tidy) {
        input_->setText(*tidy);
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NumField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Worked out afresh on each resize, so the buttons return when the field widens; a field without
  // a step never shows them.
  const bool showSteps = rules_.step.has_value() && !isCompact();
  up_->setVisible(showSteps);
  down_->setVisible(showSteps);
}
