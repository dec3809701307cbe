#include "widgets/language_selector_dropdown.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "l10n/localizer.h"
#include "ui/icon_label.h"
#include "ui/shadow.h"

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

}  // namespace

LanguageSelectorDropdown::LanguageSelectorDropdown(bool fullWidth, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(this)), list_(new QComboBox(this)) {
  setObjectName(QStringLiteral("languageSelector"));
  setProperty("kind", QStringLiteral("languageSelector"));
  setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  ui::addShadow(this, ui::Lift::Raised);

  auto* globe = new IconLabel(ui::Icon::Globe, "small", "faint", this);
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
