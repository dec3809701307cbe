/*
 * Shows the maker's credit, a web link and a support box with a WhatsApp button. The constructor
 * builds the widgets and leaves the translated texts to retranslate(), which runs once at the end
 * and again on each language change. Both buttons open their target through the one launcher_
 * given at construction.
 */
#include "features/auth/sign_in_footer.h"

#include <exception>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "features/widgets/error_dialog.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "ui/icons.h"
#include "ui/link_button.h"
#include "url_launcher/url_launcher.h"

SignInFooter::SignInFooter(plugins::UrlLauncher* launcher, QWidget* parent)
    : QWidget(parent), launcher_(launcher), developedBy_(new QLabel(this)), website_(new LinkButton(this, true)) {
  setObjectName(QStringLiteral("signInFooter"));
  developedBy_->setProperty("role", QStringLiteral("caption"));
  developedBy_->setProperty("tone", QStringLiteral("onBrandSoft"));
  developedBy_->setAlignment(Qt::AlignCenter);
  website_->setProperty("tone", QStringLiteral("onBrand"));
  connect(website_, &QPushButton::clicked, this, &SignInFooter::openWebsite);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(developedBy_);
  layout->addWidget(website_, 0, Qt::AlignHCenter);
  layout->addSpacing(2);
  // Has to run before retranslate(): it creates supportCaption_, which is null until then and is
  // dereferenced there.
  layout->addWidget(buildSupportBox(), 0, Qt::AlignHCenter);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignInFooter::retranslate);
  // Gives the three translated texts their first words. The number on the WhatsApp button is the
  // same in every language, so it is set once in buildSupportBox().
  retranslate();
}

QWidget* SignInFooter::buildSupportBox() {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("supportBox"));
  box->setProperty("kind", QStringLiteral("supportBox"));
  supportCaption_ = new QLabel(box);
  supportCaption_->setProperty("role", QStringLiteral("caption"));
  supportCaption_->setProperty("tone", QStringLiteral("onBrand"));
  supportCaption_->setAlignment(Qt::AlignCenter);

  // Phone numbers read left to right in every language: the button keeps its icon on
  // the left, and the number its order where the application reads right to left.
  whatsApp_ = new QPushButton(ui::icon(ui::Icon::WhatsApp, ui::colors::onFill),
                              l10n::leftToRight(AppConfig::supportWhatsAppLocal()), box);
  whatsApp_->setProperty("kind", QStringLiteral("whatsApp"));
  whatsApp_->setLayoutDirection(Qt::LeftToRight);
  whatsApp_->setCursor(Qt::PointingHandCursor);
  connect(whatsApp_, &QPushButton::clicked, this, &SignInFooter::openWhatsApp);

  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(18, 10, 18, 10);
  layout->setSpacing(6);
  layout->addWidget(supportCaption_);
  layout->addWidget(whatsApp_, 0, Qt::AlignHCenter);
  return box;
}

void SignInFooter::openWebsite() {
  // The launcher may be null, so this has to come before the call below.
  if (!launcher_) {
    qWarning("Maker's web site could not be opened: no URL launcher is registered");
    return;
  }
  // openUrl() can fail by returning false or by throwing. Both end in the log here, because an
  // exception must not pass from a slot into Qt's signal delivery.
  try {
    if (!launcher_->openUrl(AppConfig::makerWebsite())) {
      qWarning("Maker's web site could not be opened: the system refused the link");
    }
  } catch (const std::exception& error) {
    qWarning("Maker's web site could not be opened: %s", error.what());
  }
}

void SignInFooter::openWhatsApp() {
  // Every result other than Opened gets the same dialog, whatever the cause. Its words are fixed
  // and do not follow the language.
  if (launchWhatsApp(launcher_, AppConfig::supportWhatsApp1(), QString()) != WhatsappLaunch::Opened) {
    ErrorDialog::present(this, QStringLiteral("Error"),
                         QStringLiteral("Could not safely redirect user to WhatsApp portals."));
  }
}

void SignInFooter::retranslate() {
  developedBy_->setText(l10n::text("software_developed_by"));
  website_->setText(l10n::text("click_to_visit_website"));
  supportCaption_->setText(l10n::text("support_whatsapp_contact"));
}
