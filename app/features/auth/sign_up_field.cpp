/*
 * Builds a form field from a label, a framed box with an icon and a line edit, and a message line.
 * Fields are made through plain() or password(), and only the latter adds the visibility toggle.
 * The input's echo mode is the one record of whether the text is shown: isTextShown() reads it and
 * showVisibility() changes it together with the icon. In the same way, the message label holds the
 * current error and the box's "invalid" property follows it.
 */
#include "features/auth/sign_up_field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/auth/symbol_icon.h"

namespace {

const QColor kIconColor(0x47, 0x55, 0x69);
constexpr char32_t kLock = U'\U0001F512';
constexpr char32_t kEye = U'\U0001F441';
constexpr int kIconSize = 22;

// The box takes its border from the "invalid" property, so a broken rule shows on
// the box as well as under it.
const QString kBoxStyle = QStringLiteral(
    "#signUpFieldBox { background: #F8FAFC; border: 1px solid #CBD5E1; border-radius: 10px; }"
    "#signUpFieldBox[invalid=\"true\"] { border: 1px solid #DC2626; }"
    "QLineEdit { background: transparent; border: none; color: #0F172A; padding: 8px 0; }"
    "QToolButton { border: none; border-radius: 14px; background: transparent; }"
    "QToolButton:hover { background: rgba(15, 23, 42, 0.07); }");

// Takes the pixmap by value, so the line is drawn on a copy and the caller's picture stays as it
// was.
QPixmap crossedOut(QPixmap pixmap) {
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kIconColor, 2.0, Qt::SolidLine, Qt::RoundCap));
  // 22 * 0.15 is 3.3, so the line runs from (3.3, 3.3) to (18.7, 18.7) and its round ends stay
  // inside the icon.
  const qreal inset = kIconSize * 0.15;
  painter.drawLine(QPointF(inset, inset), QPointF(kIconSize - inset, kIconSize - inset));
  return pixmap;
}

}  // namespace

SignUpField* SignUpField::plain(char32_t icon, Qt::InputMethodHints keyboard, QWidget* parent) {
  auto* field = new SignUpField(icon, parent);
  field->input_->setInputMethodHints(keyboard);
  return field;
}

SignUpField* SignUpField::password(QWidget* parent) {
  auto* field = new SignUpField(kLock, parent);
  // These are only hints to input methods; the masking itself comes from the echo mode that
  // addVisibilityToggle() sets.
  field->input_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  field->addVisibilityToggle();
  return field;
}

SignUpField::SignUpField(char32_t icon, QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), input_(new QLineEdit), error_(new QLabel(this)) {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("signUpFieldBox"));
  box->setStyleSheet(kBoxStyle);
  auto* iconLabel = new QLabel(box);
  iconLabel->setPixmap(SymbolIcon::render(icon, kIconSize, kIconColor, devicePixelRatioF()));
  // The input was made before the box existed. From here on the box is its parent, and setError()
  // and addVisibilityToggle() rely on that to reach the box through parentWidget().
  input_->setParent(box);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->setContentsMargins(12, 2, 8, 2);
  boxLayout->setSpacing(10);
  boxLayout->addWidget(iconLabel);
  boxLayout->addWidget(input_, 1);

  label_->setStyleSheet(QStringLiteral("color: #334155;"));
  QFont labelFont = label_->font();
  labelFont.setBold(true);
  labelFont.setPointSizeF(labelFont.pointSizeF() * 0.9);
  label_->setFont(labelFont);
  error_->setStyleSheet(QStringLiteral("color: #DC2626;"));
  error_->setWordWrap(true);
  QFont errorFont = error_->font();
  errorFont.setPointSizeF(errorFont.pointSizeF() * 0.85);
  error_->setFont(errorFont);
  error_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(label_);
  layout->addWidget(box);
  layout->addWidget(error_);
}

void SignUpField::setLabel(const QString& label) {
  label_->setText(label);
  // The label is not the input's buddy, so this is what gives assistive tools a name for the
  // input.
  input_->setAccessibleName(label);
}

void SignUpField::setError(const QString& message) {
  error_->setText(message);
  error_->setVisible(!message.isEmpty());
  QWidget* box = input_->parentWidget();
  box->setProperty("invalid", !message.isEmpty());
  // Changing a property does not make Qt evaluate the style sheet again. Without this pair the
  // border would keep its old colour.
  box->style()->unpolish(box);
  box->style()->polish(box);
}

QString SignUpField::error() const { return error_->text(); }

QString SignUpField::text() const { return input_->text(); }

bool SignUpField::isTextShown() const { return input_->echoMode() == QLineEdit::Normal; }

void SignUpField::addVisibilityToggle() {
  toggle_ = new QToolButton(input_->parentWidget());
  toggle_->setObjectName(QStringLiteral("visibilityToggle"));
  toggle_->setCursor(Qt::PointingHandCursor);
  toggle_->setFixedSize(28, 28);
  toggle_->setIconSize(QSize(kIconSize, kIconSize));
  // A click leaves the focus, and so the typing, in the input, and Tab skips the toggle.
  toggle_->setFocusPolicy(Qt::NoFocus);
  // Appends to the box's row, after the icon and the input.
  input_->parentWidget()->layout()->addWidget(toggle_);
  connect(toggle_, &QToolButton::clicked, this, [this] { showVisibility(!isTextShown()); });
  // A new QLineEdit shows its text, so this call is what masks the password from the start; it
  // also sets the first icon.
  showVisibility(false);
}

// Needs toggle_, so it is only for fields on which addVisibilityToggle() has run.
void SignUpField::showVisibility(bool shown) {
  input_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  const QPixmap eye = SymbolIcon::render(kEye, kIconSize, kIconColor, devicePixelRatioF());
  // The icon tells the present state, not what a click will do: a plain eye while the text is
  // readable, a crossed one while it is masked.
  toggle_->setIcon(QIcon(shown ? eye : crossedOut(eye)));
}
