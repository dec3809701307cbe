#pragma once

#include <QWidget>

#include "models/calc_registry.h"

class CalcScope;
class CurrencyProvider;
class QScrollArea;
class QVBoxLayout;

// The page that shows one calculator inside its scope: it scrolls, holds the calculator
// at the top start at most 1180 pixels wide, and builds it anew on the calculator's reset
// or when another is selected, cross-fading from the old page to the new one.
class CalcHost : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFadeMs = 180;

  explicit CalcHost(const CalcInfo& info, CurrencyProvider* currency = nullptr, QWidget* parent = nullptr);

  QWidget* calculator() const { return calculator_; }
  CalcScope& scope() const { return *scope_; }
  // How many times the calculator was built anew by its reset.
  int resets() const { return resets_; }
  // The page's identity: the calculator's id, "#" and the reset count. A new key is a
  // new calculator with its defaults.
  QString key() const;
  // Shows another calculator; selecting the one shown leaves it as it is.
  void select(const CalcInfo& info);

 private:
  void build();
  void fadeOutOldPage();

  CurrencyProvider* currency_;
  CalcScope* scope_;
  QScrollArea* scroll_;
  QVBoxLayout* page_;
  QWidget* calculator_ = nullptr;
  int resets_ = 0;
};
