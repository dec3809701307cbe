#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// The sections of an inventory item's form, centred up to a largest width: in one
// column, or in two whose widths keep the given proportion.
class StockFormColumns final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    int maxWidth = 1280;
    int leftStretch = 1;
    int rightStretch = 1;
  };

  explicit StockFormColumns(const Params& params, QWidget* parent = nullptr);

  // Places `left` then `right` in one column when `right` is empty, else side by side.
  void place(const QList<QWidget*>& left, const QList<QWidget*>& right);

 private:
  int rightStretch_;
  QHBoxLayout* columns_;
  QVBoxLayout* left_;
  QVBoxLayout* right_;
};
