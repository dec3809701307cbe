#pragma once

#include <vector>

#include "screens/home/home_menu.h"

// How the sidebar groups the menu: each page belongs to one section, and a section's
// marker stands before the first entry of a run of entries of that section.
class SidebarSections {
 public:
  struct Row {
    // The section key of a marker before the entry; null for none.
    const char* marker = nullptr;
    bool firstMarker = false;
    int position = 0;
  };

  // The translation key of the section of a menu id.
  static const char* sectionOf(int id);
  // The menu as the sidebar lists it: each entry, with the marker it is preceded by.
  static std::vector<Row> rows(const std::vector<MenuEntry>& menu);
};
