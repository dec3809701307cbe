#pragma once

#include <QWidget>

#include "models/calc_registry.h"

class CalcScope;
class QVBoxLayout;

// Shows one calculator inside its scope on a scrolling page, until the vision tools hub
// does: its reset builds the calculator anew, so every input returns to its default.
class CalcHost : public QWidget {
  Q_OBJECT

 public:
  explicit CalcHost(const CalcInfo& info, QWidget* parent = nullptr);

  QWidget* calculator() const { return calculator_; }
  CalcScope& scope() const { return *scope_; }
  // How many times the calculator was built anew.
  int resets() const { return resets_; }

 private:
  void build();

  CalcScope* scope_;
  QVBoxLayout* page_;
  QWidget* calculator_ = nullptr;
  int resets_ = 0;
};
