/*
 * Maps menu ids to sections and walks the menu once, marking each entry whose section differs from
 * the one before.
 */
#include "screens/home/sidebar_sections.h"

#include <cstring>

const char* SidebarSections::sectionOf(int id) {
  switch (id) {
    case 0:
    case 1:
    case 2:
      return "nav_section_main";
    case 3:
    case 4:
    case 5:
      return "nav_section_operations";
    case 9:
      return "nav_section_tools";
    default:
      return "nav_section_management";
  }
}

std::vector<SidebarSections::Row> SidebarSections::rows(const std::vector<MenuEntry>& menu) {
  std::vector<Row> rows;
  const char* previous = nullptr;
  for (std::size_t position = 0; position < menu.size(); ++position) {
    const char* section = sectionOf(menu[position].id);
    // Keys are compared by content, not by address. Ids 0, 3, 4, 9 give the markers main (the
    // first), operations, none, tools.
    const bool changes = previous == nullptr || std::strcmp(previous, section) != 0;
    rows.push_back({changes ? section : nullptr, changes && previous == nullptr, static_cast<int>(position)});
    previous = section;
  }
  return rows;
}
