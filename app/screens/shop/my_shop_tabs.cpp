#include "screens/shop/my_shop_tabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/icons.h"

namespace {

ui::Icon iconOf(int tab) {
  switch (tab) {
    case MyShopTabs::WhatsApp: return ui::Icon::WhatsApp;
    case MyShopTabs::Tax: return ui::Icon::QrCode;
    default: return ui::Icon::Building;
  }
}

// As a button shows it: an "&" stands for itself, not for a shortcut key.
QString title(int tab) {
  QString text;
  switch (tab) {
    case MyShopTabs::WhatsApp: text = l10n::text("whatsapp_gateway"); break;
    case MyShopTabs::Tax: text = l10n::text("tax_qr_settings"); break;
    default: text = l10n::text("shop_settings"); break;
  }
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString subtitle(int tab) {
  switch (tab) {
    case MyShopTabs::WhatsApp: return l10n::text("shop_nav_whatsapp_sub");
    case MyShopTabs::Tax: return l10n::text("shop_nav_tax_sub");
    default: return l10n::text("shop_nav_profile_sub");
  }
}

}  // namespace

MyShopTabs::MyShopTabs(std::function<QWidget*(int tab)> build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)), stack_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("myShopTabs"));
  for (int tab = Profile; tab <= Tax; ++tab) {
    contents_.append(nullptr);
    stack_->addWidget(new QWidget(stack_));
  }
  card_ = buildCard();
  pillStrip_ = buildPills();
  auto* right = new QVBoxLayout;
  right->setSpacing(16);
  right->addWidget(pillStrip_);
  right->addWidget(stack_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(20);
  layout->addWidget(card_, 0, Qt::AlignTop);
  layout->addLayout(right, 1);
  choose(Profile);
  arrange(width());
}

QWidget* MyShopTabs::buildCard() {
  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("shopNavigationCard"));
  card->setProperty("kind", QStringLiteral("card"));
  card->setFixedWidth(kNavigationWidth);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(6);
  for (int tab = Profile; tab <= Tax; ++tab) {
    auto* entry = new QPushButton(ui::icon(iconOf(tab), ui::colors::accent), title(tab) + QLatin1Char('\n') + subtitle(tab), card);
    entry->setObjectName(QStringLiteral("shopTabEntry"));
    entry->setProperty("kind", QStringLiteral("shopTab"));
    entry->setCheckable(true);
    entry->setCursor(Qt::PointingHandCursor);
    connect(entry, &QPushButton::clicked, this, [this, tab] { choose(tab); });
    entries_.append(entry);
    layout->addWidget(entry);
  }
  return card;
}

QWidget* MyShopTabs::buildPills() {
  auto* strip = new QWidget;
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (int tab = Profile; tab <= Tax; ++tab) {
    auto* pill = new QPushButton(ui::icon(iconOf(tab), ui::colors::accent), title(tab), strip);
    pill->setObjectName(QStringLiteral("shopTabPill"));
    pill->setProperty("kind", QStringLiteral("shopTab"));
    pill->setProperty("pill", true);
    pill->setCheckable(true);
    pill->setCursor(Qt::PointingHandCursor);
    connect(pill, &QPushButton::clicked, this, [this, tab] { choose(tab); });
    pills_.append(pill);
    layout->addWidget(pill);
  }
  layout->addStretch();
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("shopTabPills"));
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidget(strip);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setFixedHeight(strip->sizeHint().height() + 14);
  scroller->viewport()->setAutoFillBackground(false);
  strip->setAutoFillBackground(false);
  return scroller;
}

void MyShopTabs::choose(int tab) {
  if (tab < Profile || tab > Tax) {
    tab = Profile;
  }
  if (!contents_[tab]) {
    rebuild(tab);
  }
  current_ = tab;
  stack_->setCurrentIndex(tab);
  mark();
  emit chosen(tab);
}

void MyShopTabs::rebuild(int tab) {
  QWidget* built = build_(tab);
  QWidget* old = stack_->widget(tab);
  stack_->insertWidget(tab, built);
  stack_->removeWidget(old);
  old->deleteLater();
  contents_[tab] = built;
  stack_->setCurrentIndex(current_);
  mark();
}

QWidget* MyShopTabs::content(int tab) const { return contents_.value(tab); }

bool MyShopTabs::showsNavigationCard() const { return !card_->isHidden(); }

QPushButton* MyShopTabs::entry(int tab) const { return entries_.value(tab); }

QPushButton* MyShopTabs::pill(int tab) const { return pills_.value(tab); }

void MyShopTabs::mark() {
  for (int tab = Profile; tab <= Tax; ++tab) {
    // The page is as tall as the chosen tab, not as the tallest one.
    stack_->widget(tab)->setSizePolicy(QSizePolicy::Preferred,
                                       tab == current_ ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    entries_[tab]->setChecked(tab == current_);
    pills_[tab]->setChecked(tab == current_);
  }
}

void MyShopTabs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width());
}

void MyShopTabs::arrange(int width) {
  const bool wide = width >= kCardWidth;
  card_->setHidden(!wide);
  pillStrip_->setHidden(wide);
}
