#pragma once

#include <QHeaderView>

class CustomersTableModel;

// The register's heading row: the select-all box over the first column, the titles, and
// the arrow on the column the register is sorted by. Clicks are reported, never acted on:
// the register sorts and selects. Tab reaches the row, which then rings one heading; the
// arrow keys move the ring between the headings that answer a click, and Return, Enter
// and Space click the ringed one.
class CustomersTableHeader final : public QHeaderView {
  Q_OBJECT

 public:
  static constexpr int kHeight = 50;

  CustomersTableHeader(const CustomersTableModel& model, QWidget* parent = nullptr);

  // The register's sort key (0 to 5; anything else shows no arrow) and direction.
  void setSort(int key, bool ascending);
  // The section that shows the arrow; -1 for none.
  int arrowSection() const;
  bool arrowPointsUp() const { return ascending_; }
  // The heading the keys click.
  int focusedSection() const { return focused_; }

  QSize sizeHint() const override;

 signals:
  void selectAllToggled();
  // A sortable column's head, with its sort key.
  void sortClicked(int key);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool isClickable(int section) const;
  // Reports a click of the section: a select-all or a sort.
  void clickSection(int section);

  const CustomersTableModel& model_;
  int sortKey_ = 5;
  bool ascending_ = false;
  int focused_ = 0;
};
