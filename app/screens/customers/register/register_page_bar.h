#pragma once

#include <functional>

#include <QWidget>

class KitButton;
class QComboBox;
class QLabel;

// The bar under the register's table: the rows shown of how many, the buttons to the
// previous and next page around the page's number, and the page size.
class RegisterPageBar final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    qint64 firstRowNumber = 0;
    qint64 lastRowNumber = 0;
    qint64 totalCount = 0;
    int pageIndex = 0;
    int pageSize = 10;
    std::function<void()> onPrevPage{};
    std::function<void()> onNextPage{};
    std::function<void(int)> onPageSizeChanged{};
  };

  explicit RegisterPageBar(QWidget* parent = nullptr);
  // Shows the page's whole range until showRows narrows it.
  void setParams(const Params& params);
  // The rows of the page the table shows now, by their numbers in the register.
  void showRows(qint64 first, qint64 last);

  QLabel* rangeLabel() const { return range_; }
  QLabel* pageLabel() const { return page_; }
  KitButton* previousButton() const { return previous_; }
  KitButton* nextButton() const { return next_; }
  QComboBox* sizeChoice() const { return sizes_; }

 private:
  Params params_;
  QLabel* range_;
  KitButton* previous_;
  QLabel* page_;
  KitButton* next_;
  QComboBox* sizes_;
};
