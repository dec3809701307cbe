/*
 * Decides which menu entries a user gets from one fixed table that pairs each entry with a test of
 * the permissions and the till manager flag. build() keeps the entries whose test passes and all()
 * copies every one, so both follow the table's order. positionOf() then finds an id within such a
 * list.
 */
#include "screens/home/home_menu.h"

#include <functional>

#include "services/session/staff_permissions.h"

namespace {

struct Rule {
  MenuEntry entry;
  std::function<bool(const StaffPermissions&, bool tillManager)> shown;
};

// Keeps the bare pointer, so `label` must live as long as the static table; string literals do.
std::function<bool(const StaffPermissions&, bool)> granted(const char* label) {
  return [label](const StaffPermissions& access, bool) { return access.hasAccess(label); };
}

bool managerAccount(const StaffPermissions& access, bool) { return access.isManagerAccount(); }

const std::vector<Rule>& rules() {
  using ui::Icon;
  // The label asked for may differ from the title shown: "Repairing Module" depends on
  // "Repairing".
  static const std::vector<Rule> table{
      {{0, "Dashboard", Icon::Th}, granted("Dashboard")},
      {{1, "Add Customer", Icon::UserPlus}, granted("Add Customer")},
      {{2, "Search Customer", Icon::Search}, granted("Search Customer")},
      {{3, "Repairing Module", Icon::Wrench}, granted("Repairing")},
      {{4, "sales_and_pos", Icon::ListAlt}, granted("POS")},
      {{5, "Stock Control", Icon::Archive}, granted("Stock Control")},
      {{6, "My Shop Profiles", Icon::Building}, managerAccount},
      {{7, "Staff & Branches", Icon::Sitemap}, managerAccount},
      {{8, "pos_audit_menu", Icon::Shield},
       [](const StaffPermissions& access, bool tillManager) { return access.isManagerAccount() || tillManager; }},
      {{9, "vision_calculators", Icon::Calculator}, [](const StaffPermissions&, bool) { return true; }},
  };
  return table;
}

}  // namespace

std::vector<MenuEntry> HomeMenu::build(const StaffPermissions& access, bool tillManager) {
  std::vector<MenuEntry> menu;
  for (const Rule& rule : rules()) {
    if (rule.shown(access, tillManager)) {
      menu.push_back(rule.entry);
    }
  }
  return menu;
}

const std::vector<MenuEntry>& HomeMenu::all() {
  static const std::vector<MenuEntry> entries = [] {
    std::vector<MenuEntry> list;
    for (const Rule& rule : rules()) {
      list.push_back(rule.entry);
    }
    return list;
  }();
  return entries;
}

// Ids and positions part ways once entries are filtered out: in a menu with ids 0, 5 and 9, id 5
// is at position 1.
int HomeMenu::positionOf(const std::vector<MenuEntry>& menu, int id) {
  for (std::size_t i = 0; i < menu.size(); ++i) {
    if (menu[i].id == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
