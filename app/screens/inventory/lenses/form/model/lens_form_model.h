#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "screens/inventory/lenses/form/model/lens_form_values.h"
#include "screens/inventory/models/lens_model.h"

// The lens form without its widgets: the texts an edited lens fills in, the checks made
// when saving (the message key of each field that fails), the live count of a range, and
// the records a save sends.
class LensFormModel {
 public:
  enum class Field { Brand, Sph, Cyl, Axis, StartSph, EndSph, StartCyl, EndCyl, Diameter, Purchase, Selling, Quantity };

  // The texts a new lens (none) or an edited one starts with.
  static LensFormValues startingValues(const std::optional<LensModel>& lens);

  // Every field that fails its check, with its message key; only the fields of the
  // entry shown are checked.
  static QMap<Field, const char*> fieldErrors(const LensFormValues& values, bool bulk);

  // How many lenses a range gives: 0 until all four bounds read and while a start lies
  // above its end.
  static qint64 bulkCount(const LensFormValues& values);
  // The message key that stops a range's save before anything is sent, or null: bounds
  // that do not read, or a start above its end.
  static const char* rangeProblem(const LensFormValues& values);

  // The distinct coatings picked, stored values outside the offered list included.
  static int distinctCoatings(const QStringList& picked);
  // Picking adds the value; unpicking removes one occurrence.
  static QStringList toggledCoating(QStringList picked, const QString& value);

  // Whether the form asks for an ADD: every type but "Single Vision" has one.
  static bool hasAdd(const QString& type);

  // What the records need besides the typed texts.
  struct Context {
    std::optional<LensModel> edited{};
    QString userId{};
    QDateTime now{};
    // The first id to give: the only one in single entry, the first of a range's block.
    qint64 firstId = 0;
    std::function<QString()> newBarcode{};
  };
  // The one lens single entry saves: an edited lens keeps its id, barcode, sales and
  // date added.
  static LensModel record(const LensFormValues& values, const Context& context);
  // Every lens of the range, SPH ascending and CYL ascending within each SPH, with ids
  // from the first one up, no barcode and the one timestamp.
  static QList<LensModel> bulkRecords(const LensFormValues& values, const Context& context);

  // A number as the form reads one: blanks around it ignored.
  static std::optional<double> decimal(const QString& text);
  static std::optional<qint64> wholeNumber(const QString& text);
};
