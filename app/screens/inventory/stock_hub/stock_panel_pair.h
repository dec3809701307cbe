#pragma once

#include <QWidget>

class QBoxLayout;

// Two panels side by side, widths 3 : 2 and one height, 12 pixels apart, from 900 pixels
// wide; stacked, the first on top, below that.
class StockPanelPair final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSideBySideWidth = 900;

  StockPanelPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  bool sideBySide() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(int width);

  QBoxLayout* layout_;
  QWidget* first_;
  QWidget* second_;
};
