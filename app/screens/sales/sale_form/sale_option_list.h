#pragma once

#include <QFrame>
#include <QList>

class QPushButton;
class QVBoxLayout;

// The floating list of choices under a search field of the sale form: an optional header,
// then one row per choice with thin lines between them; the rows scroll.
class SaleOptionList final : public QFrame {
  Q_OBJECT

 public:
  SaleOptionList(int width, int maxHeight, QWidget* header = nullptr, QWidget* parent = nullptr);

  // Replaces the rows.
  void setRows(const QList<QPushButton*>& rows);
  const QList<QPushButton*>& rows() const { return rows_; }
  // As high as the rows ask, so the floating panel needs no scrolling below its bound.
  QSize sizeHint() const override;

 private:
  QWidget* header_;
  QWidget* list_;
  QVBoxLayout* rowsLayout_;
  QList<QPushButton*> rows_;
};
