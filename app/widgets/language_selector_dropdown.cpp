#include "widgets/language_selector_dropdown.h"

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "l10n/localizer.h"

namespace {

struct Language {
  const char* code;
  const char* label;
};

// Each language is offered under its own name, so a user lost in a language they do
// not read can still find theirs.
constexpr Language kLanguages[] = {
    {"en", "🇬🇧 English"},   {"es", "🇪🇸 Español"}, {"ar", "🇸🇦 العربية"}, {"fr", "🇫🇷 Français"},
    {"pt", "🇵🇹 Português"}, {"ur", "🇵🇰 اردو"},    {"tr", "🇹🇷 Türkçe"},  {"hi", "🇮🇳 हिन्दी"},
};

constexpr int kHeight = 42;
constexpr int kIconSize = 18;

QPixmap globeIcon(qreal devicePixelRatio) {
  QPixmap pixmap(QSize(kIconSize, kIconSize) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 1.4));
  const QRectF globe(1.5, 1.5, kIconSize - 3, kIconSize - 3);
  painter.drawEllipse(globe);
  painter.drawEllipse(globe.adjusted(globe.width() * 0.28, 0, -globe.width() * 0.28, 0));
  painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
  painter.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
  return pixmap;
}

}  // namespace

LanguageSelectorDropdown::LanguageSelectorDropdown(bool fullWidth, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)), list_(new QComboBox(this)) {
  setObjectName(QStringLiteral("languageSelector"));
  setFixedHeight(kHeight);
  setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  setStyleSheet(
      QStringLiteral("#languageSelector { background: #1E293B; border: 1px solid rgba(255, 255, 255, 0.22);"
                     "  border-radius: 10px; }"
                     "QLabel { background: transparent; color: #CBD5E1; }"
                     "QComboBox { background: transparent; border: none; color: white; font-weight: bold;"
                     "  padding: 0 4px; }"
                     "QComboBox::drop-down { border: none; }"
                     "QComboBox QAbstractItemView { background: #0F172A; color: white; border: 1px solid #334155;"
                     "  selection-background-color: #334155; outline: none; }"));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(14);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);

  auto* globe = new QLabel(this);
  globe->setPixmap(globeIcon(devicePixelRatioF()));
  for (const Language& language : kLanguages) {
    list_->addItem(QString(), QString::fromLatin1(language.code));
  }
  list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 0, 6, 0);
  layout->setSpacing(8);
  layout->addWidget(globe);
  layout->addWidget(caption_);
  layout->addStretch();
  layout->addWidget(list_);

  // activated, not currentIndexChanged: choosing the current language again must
  // still reload it.
  connect(list_, &QComboBox::activated, this, &LanguageSelectorDropdown::choose);
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &LanguageSelectorDropdown::showCurrentLanguage);
  showCurrentLanguage();
}

void LanguageSelectorDropdown::choose(int index) {
  if (!Localizer::instance().switchLanguage(list_->itemData(index).toString())) {
    showCurrentLanguage();
    return;
  }
  emit changed();
}

void LanguageSelectorDropdown::showCurrentLanguage() {
  caption_->setText(l10n::text("language"));
  // Qt takes a label's direction from its first strong letter, and flags count as
  // left-to-right; the mark keeps the flag where a right-to-left reader starts.
  const QString mark = Localizer::instance().isRightToLeft() ? QString(QChar(0x200F)) : QString();
  for (int i = 0; i < list_->count(); ++i) {
    list_->setItemText(i, mark + QString::fromUtf8(kLanguages[i].label));
  }
  list_->setCurrentIndex(list_->findData(Localizer::instance().currentLanguage()));
}
