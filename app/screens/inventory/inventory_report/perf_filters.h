#pragma once

#include <functional>

#include "ui/decorated_frame.h"

class AppSearchField;
class ProductPerformanceModel;
class WrapLayout;

// The report's filters on a card: the period chips, then the category chips and the
// search; chips that do not fit go on to a further line. The custom chip asks for its
// range through `pickCustom`.
class PerfFilters final : public DecoratedFrame {
  Q_OBJECT

 public:
  PerfFilters(ProductPerformanceModel* model, std::function<void()> pickCustom, QWidget* parent = nullptr);

  // The chips again, as the model now selects them.
  void sync();

  AppSearchField* searchField() const { return search_; }

 private:
  void rebuildPeriods();
  void rebuildCategories();

  ProductPerformanceModel* model_;
  std::function<void()> pickCustom_;
  WrapLayout* periods_;
  WrapLayout* categories_;
  AppSearchField* search_;
  // What the chips were made for: the period (with the custom range's label), the
  // category and the language.
  QString shownPeriod_;
  QString shownCategory_;
  QString shownLanguage_;
};
