#pragma once

// How the repair pages and their form arrange themselves for the window's width, in
// natural pixels (zoom 1).
class RepairWidths {
 public:
  // The form's size class: small below 600, large from 1024.
  enum class FormSize { Small, Medium, Large };

  // How the entry page places the form and the statistics panel: stacked in one list
  // up to 600, side by side above it.
  struct EntryArrangement {
    bool stacked = true;
    int margin = 16;     // from the page's edges
    int gap = 0;         // between the form and the panel
    int panelWidth = 0;  // 0 when the panel takes the whole width

    bool operator==(const EntryArrangement&) const = default;
  };

  // The widest the form's cards and its button grow in each size class; 0 for no limit.
  struct FormLimits {
    int cards = 0;
    int button = 0;
  };

  static FormSize formSize(int windowWidth);
  static EntryArrangement entry(int windowWidth);
  static FormLimits limits(FormSize size);
};
