#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "services/barcode/label_size.h"

enum class LabelField { Code, Width, Height, Count };

// A value the label actions refuse, with the message key to show under its field.
struct LabelRefusal {
  LabelField field;
  const char* messageKey;

  bool operator==(const LabelRefusal& other) const;
};

// The label dialog's fields as the label actions read them, and the values they refuse.
class LabelFields {
 public:
  // A narrower label leaves no room for a barcode of 10 mm between 2 mm margins.
  static constexpr double kNarrowest = 14;
  static constexpr double kLowest = 10;
  static constexpr double kLargest = 300;
  // More labels than a roll holds only stall the program while their pages are built.
  static constexpr qint64 kMostCopies = 1000;

  // The preset's size; with "Custom" the two fields read as decimal numbers, blanks
  // around them allowed, or 35.1 mm and 25.8 mm for a field that is not one.
  static LabelSize effectiveSize(int presetIndex, const QString& widthField, const QString& heightField);
  // The labels-count field read as a whole number; 1 when it is not one. A count too
  // large for any number reads as more than allowed.
  static qint64 copies(const QString& countField);
  // How the custom fields show a size: one decimal ("38.0").
  static QString millimetres(double size);

  // Widths below 14 mm, heights below 10 mm, either above 300 mm, and counts below 1
  // or above 1,000, in field order.
  static QList<LabelRefusal> refusals(LabelSize size, qint64 copies);
};
