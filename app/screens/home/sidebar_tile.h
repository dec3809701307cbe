#pragma once

#include <QAbstractButton>

#include "ui/icons.h"

// One row of the sidebar's menu, painted: the icon in a rounded square and, expanded,
// the label and, when selected, a chevron. Collapsed, the icon stands alone and the
// label is the tooltip. Selected rows are filled blue to indigo; a hovered row is lit.
// Tab reaches a row, which then is lit and ringed; Return, Enter and Space choose it.
class SidebarTile final : public QAbstractButton {
  Q_OBJECT

 public:
  SidebarTile(ui::Icon icon, const QString& label, bool selected, bool collapsed, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isCollapsed() const { return collapsed_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ui::Icon icon_;
  bool selected_;
  bool collapsed_;
  bool hovered_ = false;
};
