#include "features/auth/white_card.h"
#include "features/auth/terms_and_conditions_screen.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "build_info.h"
#include "core/app_config.h"
#include "features/auth/symbol_icon.h"
#include "features/auth/terms_fonts.h"
#include "features/auth/terms_section_tile.h"
#include "features/auth/terms_sections.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"

namespace {

const QColor kDarkRed(0x8B, 0x0A, 0x0A);
constexpr int kColumnMaxWidth = 820;
constexpr int kShieldSize = 72;

// The edition of the terms the texts describe, not the running program's version.
const QString kTermsVersion = QStringLiteral("1.0.0");
const QDate kTermsDate(2025, 10, 31);

// Everything the texts may name; each text uses the placeholders it needs.
QMap<QString, QString> textArguments() {
  return {{QStringLiteral("company"), QString::fromUtf8(build_info::kCompanyName)},
          {QStringLiteral("email"), l10n::leftToRight(AppConfig::supportEmail())},
          {QStringLiteral("whatsapp1"), l10n::leftToRight(AppConfig::supportWhatsApp1())},
          {QStringLiteral("whatsapp2"), l10n::leftToRight(AppConfig::supportWhatsApp2())},
          {QStringLiteral("version"), l10n::leftToRight(kTermsVersion)}};
}

// The locale's long date without the weekday.
QString termsDate(const QString& language) {
  const QLocale locale(language);
  static const QRegularExpression weekday(QStringLiteral("d{4}[,،]?\\s*"));
  QString format = locale.dateFormat(QLocale::LongFormat);
  format.remove(weekday);
  return locale.toString(kTermsDate, format.trimmed());
}

QLabel* wrappedLabel(QWidget* parent, const QString& style) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

TermsAndConditionsScreen::TermsAndConditionsScreen(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("termsAndConditionsScreen"));

  auto* column = new QWidget;
  column->setMaximumWidth(kColumnMaxWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 24, 0, 32);
  columnLayout->setSpacing(20);
  columnLayout->addWidget(buildHeaderCard());
  columnLayout->addWidget(buildSectionsCard());
  columnLayout->addWidget(buildNoticeCard());
  columnLayout->addStretch();

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("termsContent"));
  content->setStyleSheet(QStringLiteral("#termsContent { background: transparent; }"));
  auto* contentLayout = new QHBoxLayout(content);
  contentLayout->setContentsMargins(16, 0, 16, 0);
  contentLayout->addWidget(column);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("termsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("#termsScroll { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(content);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeaderBar());
  layout->addWidget(scroll, 1);

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &TermsAndConditionsScreen::retranslate);
  retranslate();
}

void TermsAndConditionsScreen::paintEvent(QPaintEvent* /*event*/) { background_.paint(*this); }

QWidget* TermsAndConditionsScreen::buildHeaderBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("termsHeaderBar"));
  bar->setStyleSheet(QStringLiteral("#termsHeaderBar { background: rgba(60, 0, 0, 0.55); }"
                                    "QLabel { color: white; }"
                                    "QToolButton { color: white; border: none; border-radius: 18px; }"
                                    "QToolButton:hover { background: rgba(255, 255, 255, 0.15); }"));
  backButton_ = new QToolButton(bar);
  backButton_->setObjectName(QStringLiteral("backButton"));
  backButton_->setFixedSize(36, 36);
  backButton_->setCursor(Qt::PointingHandCursor);
  backButton_->setFont(TermsFonts::text(16));
  connect(backButton_, &QToolButton::clicked, this, &TermsAndConditionsScreen::backRequested);

  barTitle_ = new QLabel(bar);
  barTitle_->setFont(TermsFonts::text(15, true));

  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(12, 10, 16, 10);
  layout->setSpacing(12);
  layout->addWidget(backButton_);
  layout->addWidget(barTitle_, 1);
  return bar;
}

QWidget* TermsAndConditionsScreen::buildHeaderCard() {
  auto* frame = new WhiteCard(QStringLiteral("termsCard"), this);
  auto* shield = new QLabel(frame);
  shield->setPixmap(SymbolIcon::render(U'\U0001F6E1', kShieldSize, kDarkRed, devicePixelRatioF()));
  productName_ = wrappedLabel(frame, QStringLiteral("color: %1;").arg(kDarkRed.name()));
  productName_->setFont(TermsFonts::text(24, true));
  subtitle_ = wrappedLabel(frame, QStringLiteral("color: #0F172A;"));
  subtitle_->setFont(TermsFonts::text(15, true));
  versionLine_ = wrappedLabel(frame, QStringLiteral("color: #64748B;"));
  versionLine_->setFont(TermsFonts::text(11));
  for (QLabel* label : {productName_, subtitle_, versionLine_}) {
    label->setAlignment(Qt::AlignCenter);
  }

  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 28, 24, 24);
  layout->setSpacing(8);
  layout->addWidget(shield, 0, Qt::AlignHCenter);
  layout->addWidget(productName_);
  layout->addWidget(subtitle_);
  layout->addWidget(versionLine_);
  return frame;
}

QWidget* TermsAndConditionsScreen::buildSectionsCard() {
  auto* frame = new WhiteCard(QStringLiteral("termsCard"), this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(0);
  for (const TermsSection& section : TermsSections::all()) {
    if (!tiles_.isEmpty()) {
      auto* divider = new QFrame(frame);
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
      layout->addWidget(divider);
    }
    auto* tile = new TermsSectionTile(section.icon, frame);
    layout->addWidget(tile);
    tiles_.append(tile);
  }
  tiles_.first()->setExpanded(true);
  return frame;
}

QWidget* TermsAndConditionsScreen::buildNoticeCard() {
  auto* frame = new WhiteCard(QStringLiteral("termsCard"), this);
  noticeHeading_ = wrappedLabel(frame, QStringLiteral("color: %1;").arg(kDarkRed.name()));
  noticeHeading_->setFont(TermsFonts::text(14, true));
  noticeBody_ = wrappedLabel(frame, QStringLiteral("color: #334155;"));
  noticeBody_->setFont(TermsFonts::text(13));
  noticeBody_->setTextFormat(Qt::RichText);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(8);
  layout->addWidget(noticeHeading_);
  layout->addWidget(noticeBody_);
  return frame;
}

void TermsAndConditionsScreen::retranslate() {
  const Localizer& localizer = Localizer::instance();
  const QMap<QString, QString> arguments = textArguments();

  // The arrow points towards where the reader came from.
  backButton_->setText(localizer.isRightToLeft() ? QStringLiteral("→") : QStringLiteral("←"));
  barTitle_->setText(l10n::text("terms_and_policies"));
  productName_->setText(l10n::text("zelvano_zoduza"));
  subtitle_->setText(l10n::text("terms_policies_notices"));
  const QMap<QString, QString> date{{QStringLiteral("date"), termsDate(localizer.currentLanguage())}};
  versionLine_->setText(l10n::text("version_x", arguments) + QStringLiteral("  •  ") +
                        l10n::text("last_updated_x", date));

  const auto sections = TermsSections::all();
  for (std::size_t i = 0; i < sections.size(); ++i) {
    tiles_.at(static_cast<qsizetype>(i))
        ->setTexts(localizer.text(QString::fromLatin1(sections[i].titleKey), arguments),
                   localizer.text(QString::fromLatin1(sections[i].bodyKey), arguments));
  }
  noticeHeading_->setText(l10n::text("terms_notice_title"));
  noticeBody_->setText(
      TermsSectionTile::paragraphHtml(l10n::text("terms_notice_body", arguments), localizer.layoutDirection()));
}
