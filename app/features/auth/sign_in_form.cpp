#include "features/auth/white_card.h"
#include "features/auth/sign_in_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/sign_in_button.h"
#include "features/auth/sign_in_field.h"
#include "features/auth/terms_fonts.h"
#include "l10n/localizer.h"

namespace {

const QColor kRed(0xDC, 0x26, 0x26);
constexpr int kIconSize = 88;
constexpr int kEyeSize = 20;

// The round application icon on a white disc with a thin red ring.
QPixmap roundIcon(qreal devicePixelRatio) {
  QPixmap pixmap(QSize(kIconSize, kIconSize) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRectF disc(1, 1, kIconSize - 2, kIconSize - 2);
  painter.setPen(QPen(kRed, 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(disc);
  const QPixmap image(QString::fromLatin1(SignInForm::kIconImage));
  if (!image.isNull()) {
    QPainterPath circle;
    const QRectF inner = disc.adjusted(5, 5, -5, -5);
    circle.addEllipse(inner);
    painter.setClipPath(circle);
    painter.drawPixmap(inner, image, QRectF(image.rect()));
  }
  return pixmap;
}

// An open eye, struck through while the password is hidden.
QIcon eyeIcon(bool struck) {
  QPixmap pixmap(kEyeSize * 2, kEyeSize * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x64, 0x74, 0x8B), 1.6, Qt::SolidLine, Qt::RoundCap));
  QPainterPath eye;
  eye.moveTo(2, 10);
  eye.quadTo(10, 2, 18, 10);
  eye.quadTo(10, 18, 2, 10);
  painter.drawPath(eye);
  painter.drawEllipse(QPointF(10, 10), 2.8, 2.8);
  if (struck) {
    painter.drawLine(QPointF(4, 16), QPointF(16, 4));
  }
  return QIcon(pixmap);
}

QPushButton* linkButton(QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(TermsFonts::text(10, true));
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }"
                                       "QPushButton:hover { text-decoration: underline; }")
                            .arg(kRed.name()));
  return button;
}

}  // namespace

SignInForm::SignInForm(QWidget* parent)
    : QFrame(parent),
      email_(new SignInField(this)),
      password_(new SignInField(this)),
      passwordToggle_(new QAction(this)),
      forgotPassword_(linkButton(this)),
      signInButton_(new SignInButton(this)),
      subtitle_(new QLabel(this)) {
  setObjectName(QStringLiteral("signInForm"));
  setMaximumWidth(kMaxWidth);

  auto* title = new QLabel(QStringLiteral("Zelvano Zoduza"), this);
  title->setFont(TermsFonts::text(20, true));
  title->setStyleSheet(QStringLiteral("color: #0F172A;"));
  subtitle_->setFont(TermsFonts::text(11));
  subtitle_->setStyleSheet(QStringLiteral("color: #64748B;"));
  for (QLabel* label : {title, subtitle_}) {
    label->setAlignment(Qt::AlignCenter);
  }

  email_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  password_->input()->addAction(passwordToggle_, QLineEdit::TrailingPosition);
  connect(passwordToggle_, &QAction::triggered, this, &SignInForm::togglePassword);

  signInButton_->setMinimumHeight(46);
  signInButton_->setCursor(Qt::PointingHandCursor);
  signInButton_->setFont(TermsFonts::text(12, true));
  signInButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                              "  border-radius: 10px; }"
                                              "QPushButton:hover { background: %2; }"
                                              "QPushButton:disabled { background: %3; }")
                                   .arg(kRed.name(), kRed.darker(115).name(), kRed.lighter(125).name()));
  connect(signInButton_, &QPushButton::clicked, this, &SignInForm::submit);
  connect(forgotPassword_, &QPushButton::clicked, this, &SignInForm::forgotPasswordRequested);

  auto* frame = new WhiteCard(QStringLiteral("signInCard"), this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(32, 28, 32, 24);
  layout->setSpacing(12);
  layout->addWidget(buildIcon(), 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(subtitle_);
  layout->addSpacing(8);
  layout->addWidget(email_);
  layout->addWidget(password_);
  layout->addWidget(forgotPassword_, 0, Qt::AlignRight);
  layout->addWidget(signInButton_);
  layout->addWidget(buildSignUpRow(), 0, Qt::AlignHCenter);

  // The card's shadow needs the frame inside this widget, not this widget itself.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignInForm::retranslate);
  retranslate();
  showPasswordState();
}

QSize SignInForm::sizeHint() const { return {kMaxWidth, QFrame::sizeHint().height()}; }

QString SignInForm::email() const { return email_->text(); }

QString SignInForm::password() const { return password_->text(); }

void SignInForm::setSigningIn(bool signingIn) { signInButton_->setBusy(signingIn); }

QWidget* SignInForm::buildIcon() {
  auto* icon = new QLabel(this);
  icon->setPixmap(roundIcon(devicePixelRatioF()));
  return icon;
}

QWidget* SignInForm::buildSignUpRow() {
  auto* row = new QWidget(this);
  noAccount_ = new QLabel(row);
  noAccount_->setFont(TermsFonts::text(10));
  noAccount_->setStyleSheet(QStringLiteral("color: #475569;"));
  signUp_ = linkButton(row);
  connect(signUp_, &QPushButton::clicked, this, &SignInForm::signUpRequested);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(noAccount_);
  layout->addWidget(signUp_);
  return row;
}

void SignInForm::submit() {
  emailMissing_ = email_->text().isEmpty();
  passwordMissing_ = password_->text().isEmpty();
  showMessages();
  if (!emailMissing_ && !passwordMissing_) {
    emit signInRequested();
  }
}

void SignInForm::togglePassword() {
  passwordHidden_ = !passwordHidden_;
  showPasswordState();
}

void SignInForm::showPasswordState() {
  password_->input()->setEchoMode(passwordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
  passwordToggle_->setIcon(eyeIcon(passwordHidden_));
}

void SignInForm::showMessages() {
  email_->setError(emailMissing_ ? l10n::text("enter_your_email") : QString());
  password_->setError(passwordMissing_ ? l10n::text("enter_your_password") : QString());
}

void SignInForm::retranslate() {
  subtitle_->setText(l10n::text("shop_login"));
  email_->setLabel(l10n::text("email"));
  password_->setLabel(l10n::text("password"));
  forgotPassword_->setText(l10n::text("forgot_password_q"));
  signInButton_->setText(l10n::text("sign_in"));
  noAccount_->setText(l10n::text("dont_have_account"));
  signUp_->setText(l10n::text("open_new_account"));
  showMessages();
}
