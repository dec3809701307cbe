/*
 * Turns a stored lens into form texts, judges those texts, and turns them back into records.
 * `fieldErrors` and `rangeProblem` answer with message keys; `record` builds one lens and
 * `bulkRecords` one for each pair of powers in the range. The functions keep nothing between
 * calls. The builders do not report bad input: an unreadable optional number simply becomes none,
 * so the checks have to run before a save.
 */
#include "screens/inventory/lenses/form/model/lens_form_model.h"

#include <cmath>

#include <QSet>

#include "l10n/typed_money.h"
#include "services/export/number_text.h"

namespace {

using Field = LensFormModel::Field;

QString optionalText(const std::optional<QString>& text) { return text.value_or(QString()); }

QString shortest(const std::optional<double>& value) { return value ? NumberText::real(*value) : QString(); }

// A typed price in currency units; none for an empty field or one that does not read.
std::optional<double> typedPrice(const QString& text) {
  // Trims and reads just as `checkPrice` does, so a filled-in price that passed there reads here
  // as well.
  const std::optional<qint64> minorUnits = TypedMoney::read(text.trimmed());
  return minorUnits ? std::optional(TypedMoney::units(*minorUnits)) : std::nullopt;
}

// An axis or diameter as typed: 90 rather than 90.0.
QString plain(const std::optional<double>& value) {
  if (!value) {
    return {};
  }
  // Whole values must lose their decimals because `wholeNumber` refuses "90.0", and an unchanged
  // axis would then fail `fieldErrors` when a lens is edited.
  return std::trunc(*value) == *value ? QString::number(qint64(*value)) : NumberText::real(*value);
}

// A stored power that reads as 0 or more gets its sign and two decimals (1.5 gives
// "+1.50"); anything else stays as stored, and may then match no entry of the lists.
QString power(const QString& stored) {
  const std::optional<double> value = LensFormModel::decimal(stored);
  return value && *value >= 0 ? QStringLiteral("+") + QString::number(*value, 'f', 2) : stored;
}

std::optional<double> nonEmptyDecimal(const QString& text) {
  return text.trimmed().isEmpty() ? std::nullopt : LensFormModel::decimal(text);
}

std::optional<QString> nonEmptyText(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// A number in hundredths, halves away from zero.
int hundredths(double value) { return int(std::llround(value * 100.0)); }

struct Range {
  double startSph = 0;
  double endSph = 0;
  double startCyl = 0;
  double endCyl = 0;
};

std::optional<Range> rangeOf(const LensFormValues& values) {
  const std::optional<double> bounds[] = {LensFormModel::decimal(values.startSph), LensFormModel::decimal(values.endSph),
                                          LensFormModel::decimal(values.startCyl), LensFormModel::decimal(values.endCyl)};
  // One unreadable limit voids the whole range; whether start lies before end is left to the
  // callers.
  for (const std::optional<double>& bound : bounds) {
    if (!bound) {
      return std::nullopt;
    }
  }
  // Filled by position, so the order of `bounds` must match the members of Range.
  return Range{*bounds[0], *bounds[1], *bounds[2], *bounds[3]};
}

void checkPick(QMap<Field, const char*>& errors, Field field, const QString& text, const QStringList& list) {
  // Compares exact text, so an empty pick and a power written differently from the list, such as
  // "1.5" for "+1.50", get the same error.
  if (!list.contains(text)) {
    errors[field] = "required_field_error";
  }
}

void checkPrice(QMap<Field, const char*>& errors, Field field, const QString& text) {
  // A price is optional, so an empty field is no error.
  if (text.trimmed().isEmpty()) {
    return;
  }
  const std::optional<qint64> value = TypedMoney::read(text.trimmed());
  if (!value) {
    errors[field] = "invalid_input";
  } else if (*value < 0) {
    // Zero passes; only an amount below it is refused.
    errors[field] = "must_be_positive";
  }
}

}  // namespace

std::optional<double> LensFormModel::decimal(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<qint64> LensFormModel::wholeNumber(const QString& text) {
  bool ok = false;
  // Fails for empty text, for decimals such as "90.0" and for numbers too large for 64 bits.
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// Any other text counts as having an ADD, including an empty or unknown type.
bool LensFormModel::hasAdd(const QString& type) { return type != LensChoices::kSingleVision; }

LensFormValues LensFormModel::startingValues(const std::optional<LensModel>& lens) {
  if (!lens) {
    return {};
  }
  // The four bulk limits are not set here and keep their defaults.
  return LensFormValues{.brand = optionalText(lens->brand),
                        .type = lens->type,
                        .sph = power(lens->sph),
                        .cyl = power(lens->cyl),
                        .axis = plain(lens->axis),
                        .va = optionalText(lens->va),
                        .diameter = plain(lens->diameter),
                        .add = shortest(lens->add_power),
                        .coatings = lens->coatings,
                        .purchase = shortest(lens->purchase_price),
                        .selling = shortest(lens->price),
                        .quantity = QString::number(lens->quantity),
                        .supplier = lens->supplier,
                        .supplierContact = optionalText(lens->supplier_contact)};
}

QMap<Field, const char*> LensFormModel::fieldErrors(const LensFormValues& values, bool bulk) {
  // A field missing from the map is in order; each one holds at most one error.
  QMap<Field, const char*> errors;
  if (values.brand.trimmed().isEmpty()) {
    errors[Field::Brand] = "required_field_error";
  }
  // Only the powers of the current mode are judged, so leftovers from the other cannot block a
  // save. The axis is skipped in bulk because `bulkRecords` drops it.
  if (bulk) {
    checkPick(errors, Field::StartSph, values.startSph, LensChoices::sph());
    checkPick(errors, Field::EndSph, values.endSph, LensChoices::sph());
    checkPick(errors, Field::StartCyl, values.startCyl, LensChoices::cyl());
    checkPick(errors, Field::EndCyl, values.endCyl, LensChoices::cyl());
  } else {
    checkPick(errors, Field::Sph, values.sph, LensChoices::sph());
    checkPick(errors, Field::Cyl, values.cyl, LensChoices::cyl());
    if (!values.axis.trimmed().isEmpty()) {
      const std::optional<qint64> axis = wholeNumber(values.axis);
      if (!axis) {
        // "90.5" is unreadable as a whole number and ends here, while 181 reads and gets the range
        // error; 0 and 180 both pass.
        errors[Field::Axis] = "invalid_input";
      } else if (*axis < 0 || *axis > 180) {
        errors[Field::Axis] = "axis_range_error";
      }
    }
  }
  if (!values.diameter.trimmed().isEmpty()) {
    const std::optional<double> diameter = decimal(values.diameter);
    // Unlike the axis, a diameter may have decimals: 62.5 passes, as do the limits 40 and 90.
    if (!diameter) {
      errors[Field::Diameter] = "invalid_input";
    } else if (*diameter < 40 || *diameter > 90) {
      errors[Field::Diameter] = "diameter_range_error";
    }
  }
  checkPrice(errors, Field::Purchase, values.purchase);
  checkPrice(errors, Field::Selling, values.selling);
  if (values.quantity.trimmed().isEmpty()) {
    // `quantity` stays in scope for the next branch, which is reached only when it holds a value.
    // Zero is accepted.
    errors[Field::Quantity] = "required_field_error";
  } else if (const std::optional<qint64> quantity = wholeNumber(values.quantity); !quantity) {
    errors[Field::Quantity] = "invalid_input";
  } else if (*quantity < 0) {
    errors[Field::Quantity] = "must_be_gte_zero";
  }
  return errors;
}

qint64 LensFormModel::bulkCount(const LensFormValues& values) {
  const std::optional<Range> range = rangeOf(values);
  // Zero comes back in exactly the cases where `rangeProblem` names a problem.
  if (!range || range->startSph > range->endSph || range->startCyl > range->endCyl) {
    return 0;
  }
  // The added 1 counts the start itself: -1.00 to +1.00 is 8 steps and 9 powers, and with a cyl
  // from 0.00 to +0.50 (3 powers) the count is 27. Equal limits give 1. For limits on the 0.25
  // grid this matches the loops in `bulkRecords`.
  const auto steps = [](double start, double end) { return std::llround((end - start) / 0.25) + 1; };
  return steps(range->startSph, range->endSph) * steps(range->startCyl, range->endCyl);
}

const char* LensFormModel::rangeProblem(const LensFormValues& values) {
  const std::optional<Range> range = rangeOf(values);
  if (!range) {
    return "enter_valid_range_limits";
  }
  // Only the first problem is told, sph before cyl; equal limits are fine.
  if (range->startSph > range->endSph) {
    return "start_sph_greater_than_end";
  }
  if (range->startCyl > range->endCyl) {
    return "start_cyl_greater_than_end";
  }
  return nullptr;
}

int LensFormModel::distinctCoatings(const QStringList& picked) {
  return int(QSet<QString>(picked.begin(), picked.end()).size());
}

// `picked` is a copy, so the caller has to store the result. A new value goes to the end, keeping
// the order of picking.
QStringList LensFormModel::toggledCoating(QStringList picked, const QString& value) {
  if (picked.contains(value)) {
    picked.removeOne(value);
  } else {
    picked << value;
  }
  return picked;
}

LensModel LensFormModel::record(const LensFormValues& values, const Context& context) {
  const std::optional<LensModel>& edited = context.edited;
  // An edit keeps the lens's id, barcode, sold count and creation time, and `newBarcode` is called
  // only for a new lens. The user and update time come from the context either way. A quantity
  // that does not read falls back to 1, though `fieldErrors` refuses it beforehand.
  return LensModel{.id = edited ? edited->id : QString::number(context.firstId),
                   .user_id = context.userId,
                   .barcode = edited ? edited->barcode : context.newBarcode(),
                   .sph = values.sph.trimmed(),
                   .cyl = values.cyl.trimmed(),
                   .axis = nonEmptyDecimal(values.axis),
                   // A type without an ADD saves none, even one picked before the type changed.
                   .add_power = hasAdd(values.type) ? nonEmptyDecimal(values.add) : std::nullopt,
                   .type = values.type,
                   .coatings = values.coatings,
                   .quantity = wholeNumber(values.quantity).value_or(1),
                   .sold = edited ? edited->sold : 0,
                   .supplier = values.supplier.trimmed(),
                   .brand = values.brand.trimmed(),
                   .diameter = nonEmptyDecimal(values.diameter),
                   .price = typedPrice(values.selling),
                   .purchase_price = typedPrice(values.purchase),
                   .supplier_contact = nonEmptyText(values.supplierContact),
                   .va = nonEmptyText(values.va),
                   .created_at = edited ? edited->created_at : context.now,
                   .updated_at = context.now};
}

QList<LensModel> LensFormModel::bulkRecords(const LensFormValues& values, const Context& context) {
  QList<LensModel> lenses;
  const std::optional<Range> range = rangeOf(values);
  if (!range) {
    return lenses;
  }
  // Serves as the template for the whole range. `edited` is left out, so sold starts at 0, and the
  // stand-alone `newBarcode` keeps the context's own from being called. The id and powers set here
  // are replaced for each lens.
  LensModel shared = record(values, {.userId = context.userId, .now = context.now, .newBarcode = [] { return QString(); }});
  // An axis or va typed before switching to bulk would otherwise be copied to every lens.
  shared.axis.reset();
  shared.va.reset();
  qint64 index = 0;
  // Counting in whole hundredths keeps the end included without rounding drift. Sph -0.50 to 0.00
  // with cyl 0.00 to +0.25 gives 3 x 2 = 6 lenses, cyl changing fastest. A start above its end
  // yields none.
  for (int sph = hundredths(range->startSph); sph <= hundredths(range->endSph); sph += 25) {
    for (int cyl = hundredths(range->startCyl); cyl <= hundredths(range->endCyl); cyl += 25) {
      LensModel lens = shared;
      // Ids run on without gaps: a `firstId` of 100 and six lenses use 100 to 105, so that whole
      // block must be free.
      lens.id = QString::number(context.firstId + index++);
      // Writes the powers exactly as the pick lists do, so each lens matches its entries when
      // edited later.
      lens.sph = LensChoices::signedPower(sph);
      lens.cyl = LensChoices::signedPower(cyl);
      lenses << lens;
    }
  }
  return lenses;
}
