/*
 * Converts between a frame record and the texts of its form, and checks those texts.
 * startingValues() fills the form, fieldErrors() and pricesInOrder() judge what was typed, and
 * record() builds the frame to save. The checks and record() read numbers through the same price()
 * and wholeNumber(), so a text that passes is saved as the value that was checked. Nothing is kept
 * between calls.
 */
#include "screens/inventory/frames/model/frame_form_rules.h"

#include "l10n/typed_money.h"


const std::array<FrameFormRules::Choice, 5>& FrameFormRules::colours() {
  static const std::array<Choice, 5> all{{{"Black", "color_black"},
                                          {"Brown", "color_brown"},
                                          {"White", "color_white"},
                                          {"Golden", "color_golden"},
                                          {"Silver", "color_silver"}}};
  return all;
}

const std::array<FrameFormRules::Choice, 3>& FrameFormRules::genders() {
  static const std::array<Choice, 3> all{{{"Male", "male"}, {"Female", "female"}, {"Unisex", "unisex"}}};
  return all;
}

// Takes ASCII digits, hyphen and slash, as in "52-18". The pattern has no anchors and can match
// nothing at all, so whoever uses it must ask for an exact match.
const QRegularExpression& FrameFormRules::sizeCharacter() {
  static const QRegularExpression pattern(QStringLiteral("[\\d\\-/]*"));
  return pattern;
}

// A new frame starts with blank texts except the gender, so its stock must be typed before
// fieldErrors() lets it pass.
FrameFormValues FrameFormRules::startingValues(const std::optional<FrameModel>& frame) {
  const QString unisex = QStringLiteral("Unisex");
  if (!frame) {
    return FrameFormValues{.gender = unisex};
  }
  // The match is exact, case included. A stored gender outside the offered list, such as "male",
  // starts as Unisex, and saving the form then writes that value.
  bool known = false;
  for (const Choice& gender : genders()) {
    known = known || frame->gender == QLatin1String(gender.value);
  }
  return FrameFormValues{.brand = frame->brand,
                         .model = frame->model_number,
                         .color = frame->color,
                         .size = frame->size,
                         .type = frame->frame_type,
                         .shape = frame->shape,
                         .gender = known ? frame->gender : unisex,
                         .purchase = TypedMoney::fieldTextOfUnits(frame->purchase_price),
                         .selling = TypedMoney::fieldTextOfUnits(frame->selling_price),
                         .stock = QString::number(frame->stock_quantity),
                         .minStock = QString::number(frame->min_stock_level),
                         .supplier = frame->supplier_name,
                         .supplierPhone = frame->supplier_contact,
                         .description = frame->description};
}

// Gives nothing for blank text, fractions, group separators and values beyond 64 bits: " 12 "
// reads as 12 and "-3" as -3, but "1.5" does not read. The sign is left for the caller to judge.
std::optional<qint64> FrameFormRules::wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// Blank is tested first because wholeNumber() gives nothing for blank and unreadable text alike,
// and the two need different messages. 0 passes.
std::optional<const char*> FrameFormRules::validateNonNegativeInt(const QString& text) {
  if (text.trimmed().isEmpty()) {
    return "required_field_error";
  }
  const std::optional<qint64> value = wholeNumber(text);
  if (!value) {
    return "enter_valid_int_error";
  }
  if (*value < 0) {
    return "cannot_be_negative_error";
  }
  return std::nullopt;
}

std::optional<qint64> FrameFormRules::price(const QString& text) { return TypedMoney::read(text.trimmed()); }

std::optional<const char*> FrameFormRules::validatePrice(const QString& text) {
  if (text.trimmed().isEmpty()) {
    return "required_field_error";
  }
  const std::optional<qint64> value = price(text);
  if (!value) {
    return "enter_valid_num_error";
  }
  if (*value <= 0) {
    return "greater_than_zero_error";
  }
  return std::nullopt;
}

// The map is ordered by Field, so going through it meets the errors in the order the enum declares
// them.
QMap<FrameFormRules::Field, const char*> FrameFormRules::fieldErrors(const FrameFormValues& values) {
  QMap<Field, const char*> errors;
  const auto required = [&](Field field, const QString& text) {
    if (text.trimmed().isEmpty()) {
      errors.insert(field, "required_field_error");
    }
  };
  const auto check = [&](Field field, std::optional<const char*> failure) {
    if (failure) {
      errors.insert(field, *failure);
    }
  };
  required(Field::Brand, values.brand);
  required(Field::Model, values.model);
  check(Field::Purchase, validatePrice(values.purchase));
  check(Field::Selling, validatePrice(values.selling));
  check(Field::Stock, validateNonNegativeInt(values.stock));
  // The minimum may be left blank, and record() then stores 0; once something is typed it has to
  // be a whole number of 0 or more.
  if (!values.minStock.trimmed().isEmpty()) {
    check(Field::MinStock, validateNonNegativeInt(values.minStock));
  }
  return errors;
}

// Equal prices pass. As an unreadable price counts as 0, two unreadable ones pass as well, so this
// says something useful only once fieldErrors() has found both prices good.
bool FrameFormRules::pricesInOrder(const FrameFormValues& values) {
  return price(values.selling).value_or(0) >= price(values.purchase).value_or(0);
}

// Does no checking: a number that does not read is stored as 0, so fieldErrors() has to come
// first. The user id and the update time come from the context even for an edited frame.
FrameModel FrameFormRules::record(const FrameFormValues& values, const Context& context) {
  const std::optional<FrameModel>& edited = context.edited;
  // An edited frame stored without a barcode is given a new one here. Context::newBarcode must
  // therefore be set for edits too, while newId is called just for a new frame.
  const bool keepsBarcode = edited && !edited->barcode.isEmpty();
  return FrameModel{.id = edited ? edited->id : context.newId(),
                    .barcode = keepsBarcode ? edited->barcode : context.newBarcode(),
                    .user_id = context.userId,
                    .brand = values.brand.trimmed(),
                    .model_number = values.model.trimmed(),
                    .color = values.color.trimmed(),
                    .size = values.size.trimmed(),
                    .frame_type = values.type.trimmed(),
                    .shape = values.shape.trimmed(),
                    .gender = values.gender.trimmed(),
                    .purchase_price = TypedMoney::units(price(values.purchase).value_or(0)),
                    .selling_price = TypedMoney::units(price(values.selling).value_or(0)),
                    .stock_quantity = wholeNumber(values.stock).value_or(0),
                    .min_stock_level = wholeNumber(values.minStock).value_or(0),
                    .supplier_name = values.supplier.trimmed(),
                    .supplier_contact = values.supplierPhone.trimmed(),
                    .total_sold = edited ? edited->total_sold : 0,
                    .total_revenue = edited ? edited->total_revenue : 0,
                    .description = values.description.trimmed(),
                    .created_at = edited ? edited->created_at : context.now,
                    .updated_at = context.now};
}
