#pragma once

#include <QList>
#include <QWidget>

class KitButton;
class QLabel;
class QLineEdit;
class ShiftCloseModel;

// The drawer count of the shift close: one row per note with its count, minus and plus
// and the row's total, the coins, the counted cash, the lock of a blind count and the
// card terminal's batch total. Writes what is typed into the model and says so.
class ShiftCountCard final : public QWidget {
  Q_OBJECT

 public:
  ShiftCountCard(ShiftCloseModel& model, QString currency, QWidget* parent = nullptr);

  // After a change of the model: totals, the counted cash and what may still be edited.
  void refresh();

  QLineEdit* countField(int row) const { return rows_.at(row).count; }
  KitButton* minusButton(int row) const { return rows_.at(row).minus; }
  KitButton* plusButton(int row) const { return rows_.at(row).plus; }
  QLineEdit* coinsField() const { return coins_; }
  QLineEdit* cardBatchField() const { return cardBatch_; }
  KitButton* lockButton() const { return lock_; }
  QLabel* countedLabel() const { return counted_; }

 signals:
  void changed();
  // The lock was pressed: whoever keeps the count locks the model.
  void lockAsked();

 private:
  struct NoteRow {
    double denomination = 0;
    KitButton* minus = nullptr;
    QLineEdit* count = nullptr;
    KitButton* plus = nullptr;
    QLabel* total = nullptr;
  };

  QWidget* buildRow(int index, double denomination);
  void step(int row, int by);

  ShiftCloseModel& model_;
  QString currency_;
  QList<NoteRow> rows_;
  QLineEdit* coins_ = nullptr;
  QLineEdit* cardBatch_ = nullptr;
  QLabel* counted_ = nullptr;
  KitButton* lock_ = nullptr;
};
