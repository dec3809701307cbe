#pragma once

#include <QWidget>

class QPlainTextEdit;
class ShiftCloseModel;
class TillChipArea;

// Why the drawer is off: one reason chosen from the chips and a note, both written into
// the model as they change.
class ShiftReasonCard final : public QWidget {
  Q_OBJECT

 public:
  explicit ShiftReasonCard(ShiftCloseModel& model, QWidget* parent = nullptr);

  TillChipArea* reasons() const { return reasons_; }
  QPlainTextEdit* noteField() const { return note_; }

 signals:
  void changed();

 private:
  void showReasons();

  ShiftCloseModel& model_;
  TillChipArea* reasons_;
  QPlainTextEdit* note_;
};
