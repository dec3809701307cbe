#pragma once

#include <QStringList>
#include <QWidget>

class ElidedLabel;

// A labelled strip of equal segments, one per option, each caption on one line; the
// chosen one is filled dark. Options are told apart by their place in the strip, which
// runs in the page's reading direction. Tab reaches the strip, which then rings the chosen
// segment; Left and Right move the choice (mirrored in a right-to-left page).
class Segmented : public QWidget {
  Q_OBJECT

 public:
  Segmented(const QString& label, const QStringList& captions, int selected, QWidget* parent = nullptr);

  // Two options for a switch: the first stands for true.
  static Segmented* yesNo(const QString& label, const QString& trueCaption, const QString& falseCaption, bool value);

  int selected() const { return selected_; }
  void setSelected(int index);
  // Where the segment is drawn, for a click.
  QRect segmentRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void chosen(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect stripRect() const;
  void choose(int index);

  ElidedLabel* label_;
  QStringList captions_;
  int selected_;
};
