#pragma once

#include <functional>
#include <optional>

#include <QString>

// What a picker tells the order form whenever its choice changes: the custom flag first,
// then the chosen item, and the custom text the form keeps.
template <class Item>
struct PickerReports {
  std::function<void(bool custom)> onCustomChanged{};
  std::function<void(const std::optional<Item>& item)> onSelected{};
  std::function<void(const QString& text)> onCustomText{};
  // A scanned code matched one item and chose it: the user is given a signal.
  std::function<void()> onScanMatched{};
};

// The choice of one picker: an inventory item, typed text, or nothing, with the rule of
// how typing, a choice and the clear button change it and what each reports.
template <class Item>
class PickedItem {
 public:
  PickedItem(std::optional<Item> selected, bool custom) : selected_(std::move(selected)), custom_(custom) {}

  const std::optional<Item>& selected() const { return selected_; }
  bool custom() const { return custom_; }

  // A change the user made to the field: non-blank text is a custom item at once, an
  // emptied field is no choice.
  void typed(const QString& text, const PickerReports<Item>& reports) {
    if (text.trimmed().isEmpty()) {
      clear(reports);
      return;
    }
    selected_.reset();
    custom_ = true;
    tell(reports, text, true, std::nullopt);
  }

  void choose(const Item& item, const PickerReports<Item>& reports) {
    selected_ = item;
    custom_ = false;
    tell(reports, QString(), false, item);
  }

  void clear(const PickerReports<Item>& reports) {
    selected_.reset();
    custom_ = false;
    tell(reports, QString(), false, std::nullopt);
  }

  // The item is no longer chosen; only the form's item is told.
  void drop(const PickerReports<Item>& reports) {
    selected_.reset();
    if (reports.onSelected) {
      reports.onSelected(std::nullopt);
    }
  }

 private:
  static void tell(const PickerReports<Item>& reports, const QString& customText, bool custom,
                   const std::optional<Item>& item) {
    if (reports.onCustomText) {
      reports.onCustomText(customText);
    }
    if (reports.onCustomChanged) {
      reports.onCustomChanged(custom);
    }
    if (reports.onSelected) {
      reports.onSelected(item);
    }
  }

  std::optional<Item> selected_;
  bool custom_;
};
