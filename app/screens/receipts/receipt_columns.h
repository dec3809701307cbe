#pragma once

#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// The receipt's two columns: side by side (three parts to two) on a wide window, else
// the left column's cards above the right one's.
class ReceiptColumns final : public QWidget {
  Q_OBJECT

 public:
  explicit ReceiptColumns(QWidget* parent = nullptr);

  QVBoxLayout* left() const { return left_; }
  QVBoxLayout* right() const { return right_; }
  void setSideBySide(bool sideBySide);
  bool isSideBySide() const { return sideBySide_; }

 private:
  QGridLayout* grid_;
  QWidget* leftColumn_;
  QWidget* rightColumn_;
  QVBoxLayout* left_;
  QVBoxLayout* right_;
  bool sideBySide_ = false;
};
