#include "features/auth/white_card.h"
#include "features/widgets/tinted_circle_icon.h"
#include "features/auth/forgot_password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/session/owned_flow.h"
#include "features/auth/sign_in_field.h"
#include "features/auth/terms_fonts.h"
#include "features/widgets/error_dialog.h"
#include "l10n/localizer.h"

namespace {

const QColor kRed(0xDC, 0x26, 0x26);
constexpr int kIconSize = 64;

// A padlock inside a circling arrow: the password is about to be reset.
void drawLockReset(QPainter& painter) {
  painter.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  const QRectF ring(14, 14, 36, 36);
  // Qt counts angles anticlockwise from three o'clock (arcs in sixteenths of a degree).
  constexpr int kArrowEnd = 120;
  painter.drawArc(ring, kArrowEnd * 16, 300 * 16);
  // The head points clockwise, across the gap at the top.
  const QPointF end = QLineF::fromPolar(ring.width() / 2, kArrowEnd).translated(ring.center()).p2();
  const qreal heading = kArrowEnd - 90;
  const QPointF tip = QLineF::fromPolar(2, heading).translated(end).p2();
  for (const qreal wing : {heading + 180 - 40, heading + 180 + 40}) {
    painter.drawLine(QLineF::fromPolar(7, wing).translated(tip));
  }

  painter.setPen(QPen(kRed, 2.4));
  painter.drawArc(QRectF(27, 24, 10, 11), 0, 180 * 16);
  painter.drawLine(QPointF(27, 29.5), QPointF(27, 31));
  painter.drawLine(QPointF(37, 29.5), QPointF(37, 31));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kRed);
  painter.drawRoundedRect(QRectF(24, 31, 16, 12), 2.5, 2.5);
}

}  // namespace

ForgotPasswordDialog::ForgotPasswordDialog(FlowFactory makeFlow, QWidget* parent)
    : QDialog(parent),
      makeFlow_(std::move(makeFlow)),
      email_(new SignInField(this)),
      cancel_(new QPushButton(this)),
      reset_(new QPushButton(this)) {
  setObjectName(QStringLiteral("forgotPasswordDialog"));
  setWindowTitle(l10n::text("forgot_password_q"));
  setAttribute(Qt::WA_TranslucentBackground);
  setWindowFlag(Qt::FramelessWindowHint);

  auto* card = new WhiteCard(QStringLiteral("forgotPasswordCard"), this);
  card->setMaximumWidth(kMaxWidth);

  auto* icon = new QLabel(card);
  icon->setPixmap(TintedCircleIcon::render(kRed, kIconSize, devicePixelRatioF(), drawLockReset));
  auto* title = new QLabel(l10n::text("forgot_password_q"), card);
  title->setFont(TermsFonts::text(15, true));
  title->setStyleSheet(QStringLiteral("color: #0F172A;"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  email_->setLabel(l10n::text("email_address"));
  email_->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

  cancel_->setText(l10n::text("cancel"));
  cancel_->setFlat(true);
  cancel_->setStyleSheet(QStringLiteral("QPushButton { color: #475569; border: none; padding: 10px 16px; }"
                                        "QPushButton:hover { color: #0F172A; }"));
  reset_->setText(l10n::text("reset"));
  reset_->setDefault(true);
  reset_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       "  border-radius: 10px; padding: 10px 22px; }"
                                       "QPushButton:hover { background: %2; }"
                                       "QPushButton:disabled { background: %3; }")
                            .arg(kRed.name(), kRed.darker(115).name(), kRed.lighter(125).name()));
  for (QPushButton* button : {cancel_, reset_}) {
    button->setFont(TermsFonts::text(11, true));
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(reset_, &QPushButton::clicked, this, &ForgotPasswordDialog::sendReset);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(reset_);

  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(28, 28, 28, 22);
  layout->setSpacing(14);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(email_);
  layout->addLayout(buttons);

  // Room around the card for its shadow.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  outer->addWidget(card);
  resize(kMaxWidth + 40, sizeHint().height());
}

void ForgotPasswordDialog::sendReset() {
  const QString email = email_->text().trimmed();
  if (email.isEmpty()) {
    return;
  }
  // One request at a time: a second press would only send a second e-mail.
  reset_->setEnabled(false);
  QCoro::Task<PasswordResetOutcome> sending =
      runOwned(makeFlow_(), [email](PasswordResetFlow& flow) { return flow.sendReset(email); });
  QCoro::connect(std::move(sending), this,
                 [this, email](const PasswordResetOutcome& outcome) { conclude(outcome, email); });
}

void ForgotPasswordDialog::conclude(const PasswordResetOutcome& outcome, const QString& email) {
  reset_->setEnabled(true);
  if (outcome.reason == PasswordResetOutcome::Reason::Refused) {
    ErrorDialog::present(this, l10n::text("error"), outcome.failure);
    return;
  }
  // The dialog may be deleted once closed, so only the page is used from here on.
  const QPointer<QWidget> page(parentWidget());
  accept();
  ErrorDialog::present(page, l10n::text("reset_sent"),
                       l10n::text("verification_link_sent", QMap<QString, QString>{{QStringLiteral("email"), email}}));
}
