#pragma once

#include <QWidget>
#include <optional>

#include "kit/num_field_rules.h"

class ElidedLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// What a number field shows besides its value: the unit at its end, a prefix at its
// start, a hint while empty and a help line under it.
struct NumFieldOptions {
  QString unit{};
  QString prefix{};
  QString hint{};
  QString helpText{};
};

// A labelled number entry of the calculators. The calculator holds the value; the field
// holds the text, tells the calculator each accepted value (none while empty or partial),
// flags what it cannot accept under itself, steps from the held value with its spin
// buttons and the arrow keys, and tidies its text when it loses the focus.
class NumField : public QWidget {
  Q_OBJECT

 public:
  using Value = NumFieldRules::Value;

  using Options = NumFieldOptions;

  NumField(const QString& label, Value value, NumFieldRules rules, Options options = {}, QWidget* parent = nullptr);

  // A signed power in dioptres, 0.25 D steps.
  static NumField* power(const QString& label, Value value, Value min = -30.0, Value max = 30.0);
  // An axis in whole degrees, 0 to 180, steps of 5.
  static NumField* axis(const QString& label, Value value);

  // The calculator's value changed: the text follows unless it already means that value.
  void setValue(Value value);
  Value value() const { return value_; }
  QString text() const;
  // The message under the field; empty when there is none.
  QString error() const { return error_; }
  QLineEdit* input() const { return input_; }
  // Below 125 pixels the spin buttons give way; the arrow keys still step.
  bool isCompact() const;
  QPushButton* stepUpButton() const { return up_; }

 signals:
  void changed(std::optional<double> value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onEdited(const QString& typed);
  void step(int direction);
  void showError(const QString& message);
  void markBox(const char* state, bool on);

  NumFieldRules rules_;
  Options options_;
  Value value_;
  QString error_;
  QFrame* box_;
  QLineEdit* input_;
  QPushButton* up_;
  QPushButton* down_;
  ElidedLabel* message_;
};
