#include "app_root_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"

AppRootView::AppRootView(QWidget* parent)
    : QWidget(parent), productName_(new QLabel(this)), status_(new QLabel(this)) {
  setObjectName(QStringLiteral("appRootView"));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
  setPalette(background);

  QFont title = productName_->font();
  title.setPointSize(22);
  title.setBold(true);
  productName_->setFont(title);
  productName_->setStyleSheet(QStringLiteral("color: #0F172A;"));
  status_->setStyleSheet(QStringLiteral("color: #475569;"));
  productName_->setText(QCoreApplication::applicationName());

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(productName_, 0, Qt::AlignHCenter);
  layout->addWidget(status_, 0, Qt::AlignHCenter);
  layout->addStretch();

  connect(&Localizer::instance(), &Localizer::languageChanged, this, &AppRootView::retranslate);
  retranslate();
}

void AppRootView::retranslate() {
  setLayoutDirection(Localizer::instance().layoutDirection());
  status_->setText(l10n::text("app_starting"));
}
