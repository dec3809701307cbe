#pragma once

#include <QFrame>
#include <QList>

#include "screens/customers/order/selectors/suggestion_list.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The floating list of choices under a search field of the sale form: an optional header,
// then one row per choice with thin lines between them; the rows scroll. It is as wide
// as the panel that holds it. The arrow keys mark one row as current (SuggestionKeys).
class SaleOptionList final : public QFrame, public SuggestionList {
  Q_OBJECT

 public:
  explicit SaleOptionList(QWidget* header = nullptr, QWidget* parent = nullptr);

  // Replaces the rows; none is current.
  void setRows(const QList<QPushButton*>& rows);
  const QList<QPushButton*>& rows() const { return rows_; }
  // As high as the rows ask, so the floating panel needs no scrolling below its bound.
  QSize sizeHint() const override;

  int suggestionCount() const override { return static_cast<int>(rows_.size()); }
  int currentSuggestion() const override { return current_; }
  void setCurrentSuggestion(int row) override;
  void pickSuggestion(int row) override;

 private:
  QWidget* header_;
  QWidget* list_;
  QScrollArea* scroll_;
  QVBoxLayout* rowsLayout_;
  QList<QPushButton*> rows_;
  int current_ = -1;
};
