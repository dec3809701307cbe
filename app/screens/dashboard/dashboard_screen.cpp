/*
 * Assembles the dashboard page in a scroll area: header, quick actions, the business overview for
 * accounts other than staff, and a footer. Clicks on quick actions come back to open(), which
 * switches the home page or pushes a new one. A replay, whether reported by the header or by the
 * backend link, ends in refresh(), which rebuilds the badge and reloads the figures.
 */
#include "screens/dashboard/dashboard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_config.h"
#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/dashboard/business_overview.h"
#include "screens/dashboard/dashboard_header.h"
#include "screens/dashboard/quick_action_grid.h"
#include "screens/dashboard/sync_badge.h"
#include "services/sync/backend_link.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/link_button.h"
#include "ui/tints.h"
#include "url_launcher/url_launcher.h"

DashboardScreen::DashboardScreen(DashboardServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      access_(StaffPermissions::stored(QStringLiteral("staff"), "Error decoding dashboard permission nodes: ")) {
  setObjectName(QStringLiteral("dashboardScreen"));
  setProperty("kind", QStringLiteral("canvas"));
  // A QWidget subclass needs this attribute to have a style sheet background painted.
  setAttribute(Qt::WA_StyledBackground);
  auto* content = new QWidget;
  content->setProperty("kind", QStringLiteral("transparent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 22, 24, 22);
  column->setSpacing(14);
  header_ = new DashboardHeader(services_.api, services_.urlLauncher, this, content);
  connect(header_, &DashboardHeader::replayed, this, &DashboardScreen::refresh);
  // Without a link, the badge's own replays still reach refresh() through the header.
  if (services_.link) {
    // The badge is asked for at each signal and not captured, because rebuildBadge() replaces it
    // and an old pointer would dangle.
    connect(services_.link, &BackendLink::replayProgressed, this,
            [this](int sent, int queued) { header_->syncBadge()->showProgress(sent, queued); });
    connect(services_.link, &BackendLink::replayFinished, this, &DashboardScreen::refresh);
  }
  column->addWidget(header_);
  column->addSpacing(8);
  column->addWidget(sectionHeader(ui::Icon::Bolt, "dash_quick_actions", "dash_quick_actions_sub", content));
  column->addWidget(quickActionGrid(content));
  // BusinessOverview loads as soon as it is built, so leaving it out also spares a staff account
  // the request for totals. overview_ then stays null, which refresh() checks for.
  if (access_.accountType() != QLatin1String("staff")) {
    column->addSpacing(8);
    column->addWidget(
        sectionHeader(ui::Icon::BarChart, "dash_business_overview", "dash_business_overview_sub", content));
    overview_ = new BusinessOverview(services_.api, services_.currency, content);
    column->addWidget(overview_);
  }
  // Takes the spare height, so the footer sits at the bottom when the content is short.
  column->addStretch(1);
  column->addWidget(footer(content));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ClearScrollArea(content, this));
}

QWidget* DashboardScreen::sectionHeader(ui::Icon icon, const char* title, const char* subtitle, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* tile = new IconTile(icon,
                            {.side = 36,
                             .radius = 11,
                             .fill = ui::withAlpha(ui::colors::accent, 10),
                             .glyph = QColor::fromRgba(ui::colors::accent),
                             .glyphPixels = 17},
                            block);
  auto* heading = new QLabel(Localizer::instance().text(QLatin1String(title)), block);
  heading->setProperty("role", QStringLiteral("subheading"));
  heading->setProperty("tone", QStringLiteral("ink"));
  auto* note = new QLabel(Localizer::instance().text(QLatin1String(subtitle)), block);
  note->setProperty("role", QStringLiteral("note"));
  note->setProperty("tone", QStringLiteral("muted"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(heading);
  texts->addWidget(note);
  auto* layout = new QHBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(tile);
  layout->addLayout(texts, 1);
  return block;
}

QWidget* DashboardScreen::quickActionGrid(QWidget* parent) {
  auto* grid = new QuickActionGrid(QuickActions::visible(access_), [this](const QuickAction& action) { open(action); },
                                   parent);
  cards_ = grid->cards();
  return grid;
}

QWidget* DashboardScreen::footer(QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* credit = new QLabel(QStringLiteral("Developed with ❤️ by Corvain Solutions"), block);
  credit->setProperty("role", QStringLiteral("caption"));
  credit->setProperty("tone", QStringLiteral("muted"));
  credit->setAlignment(Qt::AlignCenter);
  auto* website = new LinkButton(block, false);
  website->setText(QStringLiteral("Visit Website"));
  website->setObjectName(QStringLiteral("visitWebsite"));
  plugins::UrlLauncher* launcher = services_.urlLauncher;
  connect(website, &QPushButton::clicked, this, [launcher] {
    // A failed opening is only logged; with no launcher the click does nothing.
    if (launcher && !launcher->openUrl(AppConfig::makerWebsite())) {
      qDebug("Maker's web site could not be opened");
    }
  });
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(credit);
  layout->addWidget(website, 0, Qt::AlignHCenter);
  return block;
}

// Menu pages are switched by id through navigate, if one was given. For the rest a factory builds
// the page: visionTools for VisionTools, helpCenter for whatever else is left. Each click makes a
// page of its own.
void DashboardScreen::open(const QuickAction& action) {
  if (action.opens == QuickAction::Opens::MenuPage) {
    if (services_.navigate) {
      services_.navigate(action.pageId);
    }
    return;
  }
  // Refers to the stored function without copying it; an empty one fails the test below.
  const std::function<QWidget*()>& page =
      action.opens == QuickAction::Opens::VisionTools ? services_.visionTools : services_.helpCenter;
  Navigator* navigator = Navigator::of(this);
  // The page is built only once a navigator is there to take it, so no widget is left without an
  // owner.
  if (navigator && page) {
    navigator->push(page());
  }
}

// A staff account has no overview and only gets its header's badge and button rebuilt. Otherwise
// reload() overtakes a load still running, whose answer is then ignored.
void DashboardScreen::refresh() {
  ++refreshCount_;
  header_->rebuildBadge();
  if (overview_) {
    overview_->reload();
  }
}
