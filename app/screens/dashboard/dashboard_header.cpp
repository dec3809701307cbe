/*
 * Lays out the dashboard's top card: logo, shop details and a column of actions. The logo,
 * greeting, name, address and date are read once, during construction. Only the sync badge and the
 * refused records' button change later: rebuildBadge() replaces them in actions_, above the store
 * button. A badge's replayed signal is passed on as the header's own, and the dashboard screen
 * answers it by calling rebuildBadge() again.
 */
#include "screens/dashboard/dashboard_header.h"

#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/dashboard/dashboard_greeting.h"
#include "screens/dashboard/refused_records_list.h"
#include "screens/dashboard/sync_badge.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/shop/shop_logo.h"
#include "services/outbox/offline_queue.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/icons.h"
#include "ui/kit_button.h"
#include "url_launcher/url_launcher.h"

namespace {

// Shows the stored shop's logo when its file exists, else a building glyph. A missing shop id
// gives an empty path and so takes the same branch as a missing file.
QLabel* logoBox(QWidget* parent) {
  auto* box = new QLabel(parent);
  box->setProperty("kind", QStringLiteral("shopLogo"));
  box->setAlignment(Qt::AlignCenter);
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  const QString file = shop ? ShopLogo::path(*shop) : QString();
  if (!file.isEmpty() && QFileInfo::exists(file)) {
    // Fitted within 160 by 160 with its proportions kept: an 800 by 400 image becomes a pixmap of
    // 160 by 80.
    box->setPixmap(QPixmap(file).scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    box->setScaledContents(true);
  } else {
    box->setText(ui::glyph(ui::Icon::Building));
    box->setProperty("icon", QStringLiteral("large"));
    box->setProperty("tone", QStringLiteral("heading"));
  }
  return box;
}

QWidget* storeButton(plugins::UrlLauncher* launcher, QWidget* parent) {
  auto* button = new QPushButton(ui::icon(ui::Icon::Android, ui::colors::chartProfit),
                                 QStringLiteral("GET Mobile App\nGoogle Play"), parent);
  button->setObjectName(QStringLiteral("storeButton"));
  button->setProperty("kind", QStringLiteral("storeButton"));
  button->setCursor(Qt::PointingHandCursor);
  // The launcher is captured as a plain pointer. It may be null, in which case a click does
  // nothing; when given, it must outlive the button.
  QObject::connect(button, &QPushButton::clicked, button, [launcher] {
    if (launcher) {
      static_cast<void>(launcher->openUrl(AppConfig::mobileAppStorePage()));
    }
  });
  return button;
}

}  // namespace

DashboardHeader::DashboardHeader(ApiService& api, plugins::UrlLauncher* launcher, QWidget* page, QWidget* parent)
    : DecoratedFrame(StockUi::card(18), parent), api_(api), page_(page) {
  setObjectName(QStringLiteral("dashboardHeader"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(18);
  layout->addWidget(logoBox(this), 0, Qt::AlignTop);
  layout->addWidget(identity(), 1);
  // The badge over the store button, so the header stays narrow enough for a zoomed page.
  actions_ = new QVBoxLayout;
  actions_->setSpacing(8);
  actions_->addWidget(storeButton(launcher, this));
  layout->addLayout(actions_);
  // Comes last because it inserts into actions_, which must exist by then, and puts its widgets
  // above the store button already there.
  rebuildBadge();
}

QWidget* DashboardHeader::identity() {
  auto* column = new QWidget(this);
  const SettingsStore& store = SettingsStore::instance();
  auto* greeting = new QLabel(Localizer::instance().text(QLatin1String(DashboardGreeting::key(QTime::currentTime()))),
                              column);
  greeting->setProperty("role", QStringLiteral("caption"));
  greeting->setProperty("tone", QStringLiteral("muted"));
  // A setting that was never stored gives the fixed text here, and the address below does the
  // same.
  auto* name = new ElidedLabel(store.get(keys::shopName).value_or(QStringLiteral("My Shop")), 1, column);
  name->setObjectName(QStringLiteral("dashboardShopName"));
  name->setProperty("role", QStringLiteral("heading"));
  name->setProperty("tone", QStringLiteral("ink"));
  auto* place = new IconLabel(ui::Icon::MapMarker, "small", "muted", column);
  const QString stored = store.get(keys::shopAddress).value_or(QStringLiteral("No address available"));
  // An address in Latin letters that starts with its number keeps its order in Arabic.
  auto* address = new ElidedLabel(stored.isRightToLeft() ? stored : l10n::leftToRight(stored), 1, column);
  address->setObjectName(QStringLiteral("dashboardShopAddress"));
  address->setProperty("role", QStringLiteral("caption"));
  address->setProperty("tone", QStringLiteral("muted"));
  auto* addressRow = new QHBoxLayout;
  addressRow->setSpacing(6);
  addressRow->addWidget(place);
  // The stretch gives the address the width the marker leaves over.
  addressRow->addWidget(address, 1);

  auto* pill = new QFrame(column);
  pill->setProperty("kind", QStringLiteral("datePill"));
  auto* calendar = new IconLabel(ui::Icon::Calendar, "small", "heading", pill);
  auto* today =
      new QLabel(DashboardGreeting::date(QDate::currentDate(), Localizer::instance().currentLanguage()), pill);
  today->setObjectName(QStringLiteral("dashboardDate"));
  today->setProperty("role", QStringLiteral("label"));
  today->setProperty("tone", QStringLiteral("heading"));
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(10, 4, 12, 4);
  pillRow->setSpacing(6);
  pillRow->addWidget(calendar);
  pillRow->addWidget(today);
  auto* welcome = new QLabel(l10n::text("welcome_back"), column);
  welcome->setProperty("role", QStringLiteral("caption"));
  welcome->setProperty("tone", QStringLiteral("muted"));
  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(10);
  dateRow->addWidget(pill);
  dateRow->addWidget(welcome);
  dateRow->addStretch(1);

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(greeting);
  layout->addWidget(name);
  layout->addLayout(addressRow);
  layout->addSpacing(6);
  layout->addLayout(dateRow);
  return column;
}

void DashboardHeader::rebuildBadge() {
  // Either pointer may be null: both are on the first call, from the constructor, and refused_ is
  // whenever nothing was refused.
  for (QWidget* old : std::initializer_list<QWidget*>{badge_, refused_}) {
    if (old) {
      // Deletion has to wait for the event loop: this method can run inside the old badge's own
      // replayed signal, by way of the screen's refresh(), and deleting the sender there would
      // destroy an object still in use. A hidden widget takes no room in the layout, so old and
      // new don't show together meanwhile.
      old->hide();
      old->deleteLater();
    }
  }
  badge_ = new SyncBadge(api_, page_, this);
  // Connected anew each time, since the former badge's connection ends with that badge.
  connect(badge_, &SyncBadge::replayed, this, &DashboardHeader::replayed);
  actions_->insertWidget(0, badge_);
  // The records refused for good are told of once after a replay; here they stay in
  // reach for as long as they are kept.
  const int refused = OfflineQueue::deadLetterLength();
  // Cleared before the test so that refusedRecordsButton() gives null, and not the button just
  // scheduled for deletion, when the queue no longer holds refused records.
  refused_ = nullptr;
  if (refused > 0) {
    refused_ = new KitButton(l10n::text("refused_records_button", {l10n::leftToRight(QString::number(refused))}),
                             {.border = QColor::fromRgba(ui::colors::warning),
                              .content = QColor::fromRgba(ui::colors::warning),
                              .textPixels = 12.5,
                              .iconPixels = 15,
                              .minHeight = 34,
                              .padding = 12},
                             ui::Icon::Warning, this);
    refused_->setObjectName(QStringLiteral("refusedRecordsButton"));
    // Copied so that the action captures the page itself and not this header.
    QWidget* page = page_;
    refused_->setAction([page] { RefusedRecordsList::open(page); });
    // Right after the new badge at index 0. Old widgets may still sit further down until they are
    // deleted, and the store button stays last.
    actions_->insertWidget(1, refused_);
  }
}
