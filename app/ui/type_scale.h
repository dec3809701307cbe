#pragma once

#include <array>

// The type styles of the application: a widget takes one through its "role" property,
// a piece that paints text itself through scaledFont(). Sizes are logical pixels at the
// natural size (zoom 1); weights as in CSS (400 regular, 700 bold).
namespace ui {

struct TypeStyle {
  const char* role;
  double pixelSize;
  int weight;
};

inline constexpr std::array<TypeStyle, 26> kTypeStyles{{
    {"display", 32, 700},     // a product name standing alone
    {"title", 26, 700},       // a page's title
    {"heading", 20, 700},     // a card's or a dialog's title
    {"subheading", 17, 700},  // a section's title
    {"reading", 16, 400},     // long text read line by line
    {"button", 16, 700},      // the label of a main action
    {"body", 15, 400},        // ordinary text and typed values
    {"label", 13, 700},       // a field's label, a link
    {"caption", 13, 400},     // a line under or beside something else
    {"small", 12, 400},       // a field's message
    // The finer steps of the management and till kits.
    {"kpiValue", 21, 900},      // the figure of a KPI card
    {"bandTitle", 19, 800},     // a title on a dark band: page header, till dialog
    {"dialogTitle", 17, 800},   // a kit dialog's title
    {"statValue", 15.5, 900},   // the figure of a till stat tile
    {"panelTitle", 15, 800},    // a panel's title
    {"sectionTitle", 14.5, 800},  // a till section's title
    {"entry", 14, 600},         // text typed into a search field
    {"cell", 13, 500},          // a table's data
    {"choice", 13, 700},        // the value of a compact drop-down
    {"note", 12.5, 400},        // subtitles, pager texts, empty states
    {"noteStrong", 12.5, 600},  // a pager's range, a banner's text
    {"kpiLabel", 12.5, 700},    // what a KPI card counts
    {"bandNote", 12, 500},      // a subtitle on a dark band
    {"fine", 11.5, 500},        // the line under a KPI figure or a panel's title
    {"fineStrong", 11.5, 600},  // what a till stat tile counts
    {"tableHeading", 11.5, 800},  // a table's column titles
}};

// The body style stands for every widget without a role.
inline constexpr double kBodyPixelSize = 15;

// Noto shapes every script the application speaks; without Noto Naskh Arabic Qt picks
// DejaVu, which lacks the Urdu letter forms.
inline constexpr std::array<const char*, 4> kTextFamilies{"Noto Sans", "Noto Naskh Arabic", "Segoe UI", "Arial"};

}  // namespace ui
