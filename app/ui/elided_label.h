#pragma once

#include <QLabel>

// A label that wraps onto at most `maxLines` lines and ends the last one with an
// ellipsis when the text needs more, so that a long name never pushes its neighbours
// aside. Its type style and colour come from the style sheet like any label's.
class ElidedLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(const QString& text, int maxLines = 1, QWidget* parent = nullptr);

  int maxLines() const { return maxLines_; }
  // The lines as drawn at `width`, the last one cut with an ellipsis when needed.
  QStringList linesAt(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return maxLines_ > 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maxLines_;
};
