#pragma once

#include <vector>

#include "ui/icons.h"

class StaffPermissions;

// One entry of the home screen's menu: the page's id (0 dashboard, 1 new order,
// 2 customer register, 3 repairs, 4 sales and till, 5 stock control, 6 shop profile,
// 7 staff, 8 till audit, 9 calculators), its title's translation key and its icon.
struct MenuEntry {
  int id = 0;
  const char* title = "";
  ui::Icon icon{};
  bool operator==(const MenuEntry&) const = default;
};

// The pages a user may open, in id order. The calculators are always there, so the menu
// is never empty.
class HomeMenu {
 public:
  static std::vector<MenuEntry> build(const StaffPermissions& access, bool tillManager);
  // Every entry, whatever the rules say; the sidebar and tests look titles up here.
  static const std::vector<MenuEntry>& all();
  // The position of the first entry with `id`; -1 when the menu has none.
  static int positionOf(const std::vector<MenuEntry>& menu, int id);
};
