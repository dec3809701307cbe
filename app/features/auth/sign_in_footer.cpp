#include "features/auth/sign_in_footer.h"

#include <exception>

#include <QLabel>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "features/auth/terms_fonts.h"
#include "features/widgets/error_dialog.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "url_launcher/url_launcher.h"

namespace {

const QColor kWhatsAppGreen(0x25, 0xD3, 0x66);
constexpr int kChatIconSize = 18;

// A speech bubble with a handset, WhatsApp's sign, in white.
QIcon chatIcon() {
  QPixmap pixmap(QSize(kChatIconSize, kChatIconSize) * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath bubble;
  bubble.moveTo(3.2, 14.8);
  bubble.lineTo(4.2, 11.6);
  bubble.arcTo(QRectF(1.5, 1.5, 15, 15), 215, -340);
  bubble.closeSubpath();
  painter.drawPath(bubble);
  // The handset: an arc bulging towards the lower left, thicker at both ends.
  const QRectF handset(5.6, 5.6, 6.8, 6.8);
  painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(handset, 135 * 16, 180 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  for (const qreal angle : {135.0, 315.0}) {
    painter.drawEllipse(QLineF::fromPolar(handset.width() / 2, angle).translated(handset.center()).p2(), 1.5, 1.5);
  }
  return QIcon(pixmap);
}

}  // namespace

SignInFooter::SignInFooter(plugins::UrlLauncher* launcher, QWidget* parent)
    : QWidget(parent), launcher_(launcher), developedBy_(new QLabel(this)), website_(new QPushButton(this)) {
  setObjectName(QStringLiteral("signInFooter"));
  developedBy_->setFont(TermsFonts::text(10));
  developedBy_->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.85);"));
  developedBy_->setAlignment(Qt::AlignCenter);
  website_->setFlat(true);
  website_->setCursor(Qt::PointingHandCursor);
  website_->setFont(TermsFonts::text(10, true));
  website_->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; text-decoration: underline; }"));
  connect(website_, &QPushButton::clicked, this, &SignInFooter::openWebsite);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(developedBy_);
  layout->addWidget(website_, 0, Qt::AlignHCenter);
  layout->addSpacing(6);
  layout->addWidget(buildSupportBox(), 0, Qt::AlignHCenter);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignInFooter::retranslate);
  retranslate();
}

QWidget* SignInFooter::buildSupportBox() {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("supportBox"));
  box->setStyleSheet(QStringLiteral("#supportBox { background: rgba(0, 0, 0, 0.28); border-radius: 12px; }"));
  supportCaption_ = new QLabel(box);
  supportCaption_->setFont(TermsFonts::text(10));
  supportCaption_->setStyleSheet(QStringLiteral("color: white;"));
  supportCaption_->setAlignment(Qt::AlignCenter);

  // Phone numbers read left to right in every language: the button keeps its icon on
  // the left, and the number its order where the application reads right to left.
  whatsApp_ = new QPushButton(chatIcon(), l10n::leftToRight(AppConfig::supportWhatsAppLocal()), box);
  whatsApp_->setLayoutDirection(Qt::LeftToRight);
  whatsApp_->setCursor(Qt::PointingHandCursor);
  whatsApp_->setFont(TermsFonts::text(11, true));
  whatsApp_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                          "  border-radius: 10px; padding: 8px 18px; }"
                                          "QPushButton:hover { background: %2; }")
                               .arg(kWhatsAppGreen.name(), kWhatsAppGreen.darker(112).name()));
  connect(whatsApp_, &QPushButton::clicked, this, &SignInFooter::openWhatsApp);

  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(18, 12, 18, 14);
  layout->setSpacing(8);
  layout->addWidget(supportCaption_);
  layout->addWidget(whatsApp_, 0, Qt::AlignHCenter);
  return box;
}

void SignInFooter::openWebsite() {
  if (!launcher_) {
    qWarning("Maker's web site could not be opened: no URL launcher is registered");
    return;
  }
  try {
    if (!launcher_->openUrl(AppConfig::makerWebsite())) {
      qWarning("Maker's web site could not be opened: the system refused the link");
    }
  } catch (const std::exception& error) {
    qWarning("Maker's web site could not be opened: %s", error.what());
  }
}

void SignInFooter::openWhatsApp() {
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
