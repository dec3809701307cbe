#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// What opening a shift sends: the float and, when the banknote buttons alone built it,
// how many notes of each value make it up.
struct ShiftOpening {
  qint64 openingFloat = 0;  // minor units
  std::optional<nlohmann::ordered_json> breakdown{};
};

// The rules of the shift open dialog: the float typed or added up from banknotes, the note
// count that describes it, the counter name asked of a manager at an unnamed counter, and
// what the submit sends.
class ShiftOpenModel {
 public:
  using Json = nlohmann::ordered_json;

  // `needsCounterName`: a manager at a terminal without a counter name names it here.
  ShiftOpenModel(QList<double> denominations, bool needsCounterName, QString counterName);

  const QList<double>& denominations() const { return denominations_; }
  bool needsCounterName() const { return needsCounterName_; }

  const QString& floatText() const { return floatText_; }
  // The user's own edit: the notes no longer describe the float. Zeros before the first
  // digit go, so typing 5000 into the "0" the float starts with gives 5000.
  void typeFloat(const QString& text);
  // One more note of `denomination`; the float becomes whole currency units (a typed
  // fraction is dropped) plus the note.
  void addNote(double denomination);
  void clear();
  // How many notes of `denomination` were added.
  int notes(double denomination) const;

  const QString& counterName() const { return counterName_; }
  void setCounterName(const QString& name) { counterName_ = name; }

  // The key of the message that keeps the shift from opening; null when it may open.
  const char* problem() const;
  // Only when problem() is null.
  ShiftOpening opening() const;

 private:
  QList<double> denominations_;
  bool needsCounterName_;
  QString counterName_;
  QString floatText_ = QStringLiteral("0");
  // Note value's text form to count, in the order the notes were first added.
  Json breakdown_ = Json::object();
};
