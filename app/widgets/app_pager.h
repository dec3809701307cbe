#pragma once

#include <functional>

#include <QFrame>
#include <QList>

class KitButton;
class QComboBox;
class QLabel;

// The bar under a paged list: the page size to choose, the range of rows shown ("1–20
// of 57") and the buttons to the previous and next page. It computes nothing: the screen
// gives the numbers and an action only for a direction where there is a page.
class AppPager final : public QFrame {
  Q_OBJECT

 public:
  struct Params {
    int from = 0;
    int to = 0;
    int total = 0;
    std::function<void()> onPrev{};
    std::function<void()> onNext{};
    int rowsPerPage = 10;
    // No sizes: a list of a fixed page size, without the choice.
    QList<int> pageSizes{10, 20, 50, 100};
    std::function<void(int)> onRowsPerPageChanged{};
    // A screen that words its bar itself: the range in place of rangeText(), the page's
    // label between the buttons, and each size's label in place of its number (the bar
    // then needs no "rows per page" label).
    QString range{};
    QString pageLabel{};
    std::function<QString(int size)> sizeLabel{};
  };

  explicit AppPager(const Params& params, QWidget* parent = nullptr);

  // Shows the screen's new page.
  void setParams(const Params& params);

  // The size the drop-down shows: `rowsPerPage` when it is offered, else 10.
  static int shownPageSize(int rowsPerPage, const QList<int>& pageSizes);
  // "0" for an empty list, else the translated range with its numbers isolated.
  static QString rangeText(int from, int to, int total);

  QComboBox* sizeChoice() const { return sizes_; }
  QLabel* rangeLabel() const { return range_; }
  QLabel* pageLabel() const { return page_; }
  KitButton* previousButton() const { return previous_; }
  KitButton* nextButton() const { return next_; }

 private:
  Params params_;
  QComboBox* sizes_;
  QLabel* sizesLabel_;
  QLabel* range_;
  QLabel* page_;
  KitButton* previous_;
  KitButton* next_;
};
