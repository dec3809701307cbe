#pragma once

#include <QAbstractButton>

#include "ui/icons.h"

class QVariantAnimation;

// A topic in the guide's list: its icon and title. The selected row stands out as a
// raised white card with dark, bolder text and a forward arrow at its end; the others
// lie flat in grey and take a faint red under the pointer. A change of selection fades
// from one look to the other.
class HelpTopicRow final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kFadeMilliseconds = 200;

  HelpTopicRow(ui::Icon icon, const QString& title, bool selected, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // How far the row has turned into the selected look, 0 to 1.
  double selection() const { return selection_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The row's card inside the widget, leaving room for its shadow.
  QRectF body(const QRectF& widget) const;
  double titleWidth(double bodyWidth) const;
  QFont titleFont(int weight) const;

  ui::Icon icon_;
  bool selected_;
  double selection_;
  QVariantAnimation* fade_;
};
