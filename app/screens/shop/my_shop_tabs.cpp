/*
 * Shows one of the shop tabs at a time, chosen from a card of entries beside it when there is room
 * and from a strip of pills above it otherwise. A tab's number is also its index in `contents_`,
 * `entries_`, `pills_` and the layout of `pages_`. A click goes through `choose`, which calls
 * `rebuild` where content is missing or may be stale, then `mark`, which sets the visible page and
 * both sets of buttons from `current_`.
 */
#include "screens/shop/my_shop_tabs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/icons.h"
#include "ui/painting.h"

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
  // "Tax & QR" becomes "Tax && QR", which a button draws as "Tax & QR".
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
    : QWidget(parent), build_(std::move(build)), pages_(new QWidget(this)) {
  setObjectName(QStringLiteral("myShopTabs"));
  auto* pages = new QVBoxLayout(pages_);
  pages->setContentsMargins(0, 0, 0, 0);
  // Hidden placeholders hold each tab's place in the layout, so content can wait for the first
  // visit; null in `contents_` marks a tab not built yet.
  for (int tab = Profile; tab <= Tax; ++tab) {
    contents_.append(nullptr);
    auto* empty = new QWidget(pages_);
    empty->hide();
    pages->addWidget(empty);
  }
  card_ = buildCard();
  pillStrip_ = buildPills();
  auto* right = new QVBoxLayout;
  right->setSpacing(16);
  right->addWidget(pillStrip_);
  // The chosen tab keeps its own height; the room below it stays empty.
  right->addWidget(pages_);
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(20);
  layout->addWidget(card_, 0, Qt::AlignTop);
  layout->addLayout(right, 1);
  // Comes after the card and the pills, as `mark` reaches into both lists. The `chosen` sent here
  // finds no outside listener, since the object is still being made.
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
  // `setWidget` turned the strip's background fill on, so this has to follow it.
  strip->setAutoFillBackground(false);
  return scroller;
}

// A number out of range falls back to the profile. Choosing Tax, Profile, Tax builds the tax tab
// twice, while a click on the tab already shown does not build it again.
void MyShopTabs::choose(int tab) {
  if (tab < Profile || tab > Tax) {
    tab = Profile;
  }
  // The WhatsApp link and the tax settings may have changed elsewhere since the last visit;
  // the profile keeps its content, which may hold unsaved edits.
  if (!contents_[tab] || (tab != Profile && tab != current_)) {
    rebuild(tab);
  }
  current_ = tab;
  // Needed even for the tab already current: the click has just unchecked its button, and this
  // checks it again.
  mark();
  emit chosen(tab);
}

void MyShopTabs::rebuild(int tab) {
  QWidget* built = build_(tab);
  QLayout* pages = pages_->layout();
  // The item at `tab` is the old content, or the placeholder on the first build; the new widget
  // takes the same index.
  QWidget* old = pages->itemAt(tab)->widget();
  delete pages->replaceWidget(old, built);
  // The old content may be the sender of the signal that led here, as with the profile's discard,
  // so it is deleted only from the event loop.
  old->deleteLater();
  contents_[tab] = built;
  mark();
}

QWidget* MyShopTabs::content(int tab) const { return contents_.value(tab); }

// `isHidden` tells what `arrange` set, even while the page itself is not shown.
bool MyShopTabs::showsNavigationCard() const { return !card_->isHidden(); }

QPushButton* MyShopTabs::entry(int tab) const { return entries_.value(tab); }

QPushButton* MyShopTabs::pill(int tab) const { return pills_.value(tab); }

void MyShopTabs::mark() {
  for (int tab = Profile; tab <= Tax; ++tab) {
    pages_->layout()->itemAt(tab)->widget()->setVisible(tab == current_);
    // `setChecked` emits no `clicked`, so this does not lead back into `choose`.
    entries_[tab]->setChecked(tab == current_);
    pills_[tab]->setChecked(tab == current_);
  }
}

void MyShopTabs::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width());
}

void MyShopTabs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::StyleChange) {
    // A style change can alter the scaled threshold without a resize.
    arrange(width());
  }
}

void MyShopTabs::arrange(int width) {
  // The threshold grows with the zoom, as everything on the page does.
  const bool wide = width >= ui::scaled(this, kCardWidth);
  // One of the two is hidden and the other is not; a width equal to the threshold counts as wide.
  card_->setHidden(!wide);
  pillStrip_->setHidden(wide);
}
