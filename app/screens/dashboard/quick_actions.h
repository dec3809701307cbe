#pragma once

#include <vector>

#include <QRgb>

#include "ui/icons.h"

class StaffPermissions;

// A card of the dashboard's quick actions and where it leads.
struct QuickAction {
  enum class Opens { MenuPage, VisionTools, HelpCenter };
  const char* title = "";
  const char* subtitle = "";
  ui::Icon icon{};
  QRgb accent = 0;
  Opens opens = Opens::MenuPage;
  // The menu id, for a card that opens a menu page.
  int pageId = -1;
};

class QuickActions {
 public:
  struct Columns {
    int count = 1;
    // A card's width over its height.
    double aspect = 3.2;
  };

  // The cards the account may use, in their order.
  static std::vector<QuickAction> visible(const StaffPermissions& access);
  // By the page's natural width: 4 columns from 1100, 3 from 850, 2 from 550, else 1.
  static Columns columns(double width);
};
