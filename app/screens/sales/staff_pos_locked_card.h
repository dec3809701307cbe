#pragma once

#include <functional>

#include <QWidget>

class KitButton;
class QLabel;

// What a staff member sees at a counter with no open shift: who is about to start the
// day, the three steps to do it and the button that opens the shift.
class StaffPosLockedCard final : public QWidget {
  Q_OBJECT

 public:
  explicit StaffPosLockedCard(std::function<void()> openShift, QWidget* parent = nullptr);

  void setActorName(const QString& name);
  KitButton* openButton() const { return open_; }

 private:
  QLabel* title_;
  KitButton* open_;
};
