#include "screens/home/home_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"

HomeScreen::HomeScreen(QString shopName, QString role, QWidget* parent)
    : QWidget(parent), shopName_(std::move(shopName)), role_(std::move(role)), welcome_(new QLabel(this)) {
  welcome_->setAlignment(Qt::AlignCenter);
  welcome_->setProperty("role", QStringLiteral("title"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(welcome_);
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &HomeScreen::retranslate);
  retranslate();
}

void HomeScreen::retranslate() {
  welcome_->setText(l10n::text("home_welcome", QMap<QString, QString>{{QStringLiteral("name"), shopName_}}));
}
