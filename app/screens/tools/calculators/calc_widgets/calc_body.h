#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

class CalcHeader;
class CalcScope;
class FormulaNote;
class QGridLayout;
class QVBoxLayout;

// What a calculator tells its layout once: the explanation, its formulas and the width
// shares of inputs and results when they stand side by side.
struct CalcBodySpec {
  QString howKey;
  QStringList formulaLines;
  int inputsFlex = 5;
  int resultsFlex = 6;
};

// The standard layout of a calculator: the header, then the inputs card with the formula
// note under it beside the results column from 720 pixels of width (one column of
// inputs, results and note below that), then the extra sections. The inputs stay; the
// results, extras and copy text are replaced whenever the calculator recomputes.
class CalcBody : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTwoColumnWidth = 720;

  CalcBody(CalcScope& scope, const CalcBodySpec& spec, QWidget* parent = nullptr);

  void addInput(QWidget* input);
  void setResults(const QList<QWidget*>& results);
  void setExtras(const QList<QWidget*>& extras);
  void setCopyText(const std::optional<QString>& copyText);
  // A result or extra that lives across recomputations (it animates or paints only on
  // change): replacing the results hides it instead of deleting it.
  static void keepAcross(QWidget* widget);

  bool isTwoColumn() const { return twoColumns_; }
  CalcHeader* header() const { return header_; }
  FormulaNote* formulaNote() const { return note_; }
  QWidget* resultsColumn() const { return results_; }
  QWidget* inputsCard() const { return inputsCard_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(bool twoColumns);
  static void replace(QVBoxLayout* layout, const QList<QWidget*>& widgets);

  CalcBodySpec spec_;
  CalcHeader* header_;
  QWidget* inputsCard_;
  QVBoxLayout* inputs_;
  QWidget* results_;
  QVBoxLayout* resultList_;
  FormulaNote* note_;
  QVBoxLayout* extras_;
  QGridLayout* grid_;
  bool twoColumns_ = true;
};
