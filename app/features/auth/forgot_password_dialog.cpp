#include "features/auth/forgot_password_dialog.h"

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform_services.h"
#include "features/widgets/error_dialog.h"
#include "firebase_auth/firebase_auth.h"
#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/icon_badge.h"
#include "ui/text_field.h"

ForgotPasswordDialog::ForgotPasswordDialog(QWidget* parent)
    : CardDialog(kMaxWidth, parent),
      email_(TextField::plain(ui::Icon::Envelope, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase, card())),
      cancel_(new QPushButton(card())),
      reset_(new QPushButton(card())) {
  setObjectName(QStringLiteral("forgotPasswordDialog"));
  setWindowTitle(l10n::text("forgot_password_q"));
  setLayoutDirection(Localizer::instance().layoutDirection());

  auto* title = new QLabel(l10n::text("forgot_password_q"), card());
  title->setProperty("role", QStringLiteral("heading"));
  title->setProperty("tone", QStringLiteral("ink"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  email_->setLabel(l10n::text("email_address"));

  cancel_->setText(l10n::text("cancel"));
  cancel_->setProperty("kind", QStringLiteral("ghost"));
  reset_->setText(l10n::text("reset"));
  reset_->setProperty("kind", QStringLiteral("primary"));
  reset_->setDefault(true);
  for (QPushButton* button : {cancel_, reset_}) {
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(reset_, &QPushButton::clicked, this, &ForgotPasswordDialog::sendReset);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(reset_);

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(28, 28, 28, 22);
  layout->setSpacing(14);
  layout->addWidget(new IconBadge(ui::Icon::Key, "brand", card()), 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(email_);
  layout->addLayout(buttons);
}

QCoro::Task<> ForgotPasswordDialog::sendReset() {
  const QString email = email_->text().trimmed();
  if (email.isEmpty()) {
    co_return;
  }
  const std::shared_ptr<plugins::FirebaseAuth> auth = PlatformServices::get<plugins::FirebaseAuth>();
  if (!auth) {
    ErrorDialog::present(this, l10n::text("error"), QStringLiteral("No identity provider is available."));
    co_return;
  }
  const QPointer<ForgotPasswordDialog> self(this);
  const QPointer<QWidget> page(parentWidget());
  // One request at a time: a second press would only send a second e-mail.
  reset_->setEnabled(false);
  QCoro::Task<plugins::FirebaseStatus> sending = auth->sendPasswordResetEmail(email);
  const plugins::FirebaseStatus status = co_await sending;
  if (!self) {
    co_return;
  }
  reset_->setEnabled(true);
  if (!status.ok()) {
    ErrorDialog::present(this, l10n::text("error"), status.error->message);
    co_return;
  }
  accept();
  // The dialog may be deleted once closed, so only the page is used from here on.
  ErrorDialog::present(page, l10n::text("reset_sent"),
                       l10n::text("verification_link_sent", QMap<QString, QString>{{QStringLiteral("email"), email}}));
}
