/*
 * Decides which quick actions an account sees and how a page width is split into columns.
 * visible() walks a fixed table of rules and copies out the actions whose test passes; columns()
 * pairs a column count with a card proportion.
 */
#include "screens/dashboard/quick_actions.h"

#include <functional>

#include "services/session/staff_permissions.h"
#include "ui/colors.h"

namespace {

struct Rule {
  QuickAction action;
  std::function<bool(const StaffPermissions&)> shown;
};

// The returned test keeps the pointer, not the text, so label must outlive it, as the string
// literals below do.
std::function<bool(const StaffPermissions&)> granted(const char* label) {
  return [label](const StaffPermissions& access) { return access.hasAccess(label); };
}

bool always(const StaffPermissions&) { return true; }

}  // namespace

std::vector<QuickAction> QuickActions::visible(const StaffPermissions& access) {
  using ui::Icon;
  using Opens = QuickAction::Opens;
  namespace c = ui::colors;
  // Built on the first call and shared by later ones, so nothing in it may be taken from access;
  // the account enters only through the tests. The order here is the order of the cards.
  static const std::vector<Rule> rules{
      {{"new_customer", "create_fresh_record", Icon::UserPlus, c::accent, Opens::MenuPage, 1}, granted("Add Customer")},
      {{"search_records", "find_history_details", Icon::Search, c::headerTileEnd, Opens::MenuPage, 2},
       granted("Search Customer")},
      {{"repair_job", "add_repairing_task", Icon::Wrench, c::warning, Opens::MenuPage, 3}, granted("Repairing")},
      {{"sales_data", "revenue_statistics", Icon::LineChart, c::success, Opens::MenuPage, 4}, granted("POS")},
      {{"inventory", "manage_stock_items", Icon::Archive, c::namePalette[5], Opens::MenuPage, 5},
       granted("Stock Control")},
      {{"vision_tools", "calculators_transposition", Icon::Eye, c::namePalette[2], Opens::VisionTools}, always},
      {{"shop_settings", "update_profile_logo", Icon::Cog, c::heading, Opens::MenuPage, 6},
       [](const StaffPermissions& a) { return a.isManagerAccount(); }},
      {{"how_to_use", "guidelines_help", Icon::QuestionCircle, c::namePalette[3], Opens::HelpCenter}, always},
  };
  std::vector<QuickAction> cards;
  for (const Rule& rule : rules) {
    if (rule.shown(access)) {
      cards.push_back(rule.action);
    }
  }
  return cards;
}

// Tested from the widest down with inclusive limits: 850 gives three columns, 849 gives two.
QuickActions::Columns QuickActions::columns(double width) {
  if (width >= 1100) {
    return {4, 2.8};
  }
  if (width >= 850) {
    return {3, 2.6};
  }
  if (width >= 550) {
    return {2, 2.8};
  }
  return {1, 3.2};
}
