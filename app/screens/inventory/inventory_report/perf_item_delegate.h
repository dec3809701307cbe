#pragma once

#include <functional>

#include <QRgb>
#include <QStyledItemDelegate>

// The item and category cells of the performance table (an AppTableModel's columns 0 and
// 1): the name in bold, cut with an ellipsis, then a small tag that says whether the row
// is a stock item or typed at the till; the category's coloured dot before its name.
class PerfItemDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  struct Reader {
    // By the screen's index of the row.
    std::function<bool(int row)> linked{};
    std::function<QRgb(int row)> dot{};
  };

  PerfItemDelegate(Reader reader, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static QString tagText(bool linked);

 private:
  void paintName(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area, const QString& name,
                 bool linked) const;
  void paintCategory(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area, const QString& label,
                     QRgb dot) const;

  Reader reader_;
};
