#pragma once

#include <QString>
#include <optional>

// How a calculator's number field reads, checks, writes and steps its value, apart from
// the widget: the field holds the text, the calculator holds the value.
class NumFieldRules {
 public:
  using Value = std::optional<double>;

  // The verdict on a text the user changed. Only an accepted entry reaches the calculator,
  // with a value or with none (empty text or a partial entry such as "-" or ".").
  struct Entry {
    enum class Problem { none, invalid, outOfRange };
    Problem problem = Problem::none;
    Value value;
    QString lowBound;
    QString highBound;

    bool accepted() const { return problem == Problem::none; }
    // The message under the field in the current language; empty when accepted.
    QString message() const;
  };

  std::optional<double> step;
  int decimals = 2;
  bool isSigned = false;
  Value min;
  Value max;
  bool trimZeros = false;

  // Step 0.25, two decimals, signed, in dioptres.
  static NumFieldRules power(Value min = -30.0, Value max = 30.0);
  // Step 5, whole degrees from 0 to 180.
  static NumFieldRules axis();

  // The characters a field takes; every other one is dropped as it is entered.
  static QString keepAccepted(const QString& typed);
  // Reads "−" (U+2212) and "–" (U+2013) as a minus and "," as the point; blanks are
  // dropped. None for an empty text and for one that is not a finite number.
  static Value _parse(const QString& text);

  Entry read(const QString& text) const;
  // The text the field writes for a value: a signed power with the hyphen-minus, or
  // fixed-point; empty for none.
  QString _format(Value value) const;
  // One step up (+1) or down (-1) from the held value (0 when none), landing on a multiple
  // of the step within the range; none when the field has no step.
  Value _step(Value held, int direction) const;
  // The value as the field writes it, rounded to its decimals: what a reader sees.
  Value _shown(Value value) const;
  // The text to write when the calculator hands the field a new value, or none to keep
  // what the user typed because it already means that value.
  std::optional<QString> rewriteForValue(const QString& text, Value value) const;
  // The text to write when the field loses focus, or none to leave it as it is.
  std::optional<QString> rewriteOnLeaving(const QString& text, Value value, bool hasError) const;
};
