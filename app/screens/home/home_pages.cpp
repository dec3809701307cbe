#include "screens/home/home_pages.h"

#include <QLabel>

#include "screens/dashboard/dashboard_screen.h"
#include "screens/home/home_menu.h"
#include "screens/home/placeholder_page.h"

HomePages::HomePages(HomeServices services, std::function<void(int id)> navigate)
    : services_(std::move(services)), navigate_(std::move(navigate)) {}

QWidget* HomePages::build(int id) const {
  if (id == 0) {
    const HomeHooks hooks = services_.hooks;
    return new DashboardScreen(DashboardServices{services_.api, services_.currency, services_.urlLauncher, navigate_,
                                                 [hooks] { return helpCenter(hooks); }, &HomePages::visionTools});
  }
  for (const MenuEntry& entry : HomeMenu::all()) {
    if (entry.id == id) {
      return new PlaceholderPage(QLatin1String(entry.title), PlaceholderPage::Back::None);
    }
  }
  auto* missing = new QLabel(QStringLiteral("Page not found"));
  missing->setAlignment(Qt::AlignCenter);
  return missing;
}

QWidget* HomePages::visionTools() {
  return new PlaceholderPage(QStringLiteral("vision_calculators"), PlaceholderPage::Back::ToPreviousPage);
}

QWidget* HomePages::helpCenter(const HomeHooks& hooks) {
  return hooks.helpCenter ? hooks.helpCenter()
                          : new PlaceholderPage(QStringLiteral("how_to_use"), PlaceholderPage::Back::ToPreviousPage);
}
