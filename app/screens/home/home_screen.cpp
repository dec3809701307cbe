#include "screens/home/home_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

HomeScreen::HomeScreen(QString shopName, QString role, QWidget* parent)
    : QWidget(parent), shopName_(std::move(shopName)), role_(std::move(role)), welcome_(new QLabel(this)) {
  SettingsStore& store = SettingsStore::instance();
  if (shopName_.isEmpty()) {
    shopName_ = store.get(keys::shopName).value_or(QString());
  }
  if (role_.isEmpty()) {
    role_ = store.get(keys::accountType).value_or(QString());
  }
  welcome_->setAlignment(Qt::AlignCenter);
  QFont font = welcome_->font();
  font.setPointSizeF(font.pointSizeF() * 1.8);
  font.setBold(true);
  welcome_->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(welcome_);
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &HomeScreen::retranslate);
  retranslate();
}

void HomeScreen::retranslate() {
  welcome_->setText(l10n::text("home_welcome", QMap<QString, QString>{{QStringLiteral("name"), shopName_}}));
}
