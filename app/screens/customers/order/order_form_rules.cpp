/*
 * Derives what the order form shows beside its fields and decides whether the order may be saved.
 * The functions keep nothing between calls: they read the state, or the lists they are given, and
 * return texts, matches or messages. The discount and tax lines take their money from
 * OrderAmounts, so an amount that cannot be read hides both lines.
 */
#include "screens/customers/order/order_form_rules.h"

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "l10n/typed_money.h"
#include "screens/customers/model/axis_rule.h"
#include "screens/customers/model/eye_data_controllers.h"
#include "screens/customers/model/money.h"
#include "screens/customers/order/order_amounts.h"

namespace {

QString memberText(const OrderFormRules::Json& record, const char* name) {
  return json_values::textOrEmpty(json_values::member(record, name));
}

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

}  // namespace

int OrderFormRules::completedYears(const QDate& birth, const QDate& today) {
  int years = today.year() - birth.year();
  // The year counts once its birthday is reached: born 15/06/2000, the result is 23 on 14/06/2024
  // and 24 a day later. Someone born on 29 February turns a year older on 1 March in a common
  // year.
  if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) {
    --years;
  }
  return years;
}

std::optional<QString> OrderFormRules::discountLine(const OrderFormState& state, const QString& discountWord) {
  const std::optional<OrderAmounts> amounts = OrderAmounts::of(state);
  // Written as a negation so that a percentage that is not a number hides the line too.
  if (!(state._discountPercent > 0) || !amounts) {
    return std::nullopt;
  }
  return discountWord + QStringLiteral(": -") + Money::fmt(TypedMoney::units(amounts->discount)) +
         QStringLiteral(" (") + QString::number(state._discountPercent, 'f', 1) + QStringLiteral("% OFF)");
}

std::optional<OrderFormRules::TaxLine> OrderFormRules::taxLine(const OrderFormState& state) {
  // These are the settings OrderAmounts calculates with, so an edited order saved at rate 0 shows
  // no tax line even when the shop charges tax now.
  const TaxSettings::Values tax = OrderAmounts::taxSettings(state);
  const std::optional<OrderAmounts> amounts = OrderAmounts::of(state);
  if (!tax.isTaxEnabled || !amounts) {
    return std::nullopt;
  }
  const TaxCalculationResult& result = amounts->tax;
  return TaxLine{twoDecimals(result.subtotal),
                 tax.taxLabel + QStringLiteral(" (") + NumberPattern(QLocale::c(), 0, 2).format(tax.taxPercentage) +
                     QStringLiteral("%):"),
                 QStringLiteral("+ ") + twoDecimals(result.taxAmount), twoDecimals(result.total)};
}

QList<OrderFormRules::Json> OrderFormRules::localCustomers(const QList<Json>& recent, const QString& text) {
  const QString trimmed = text.trimmed();
  const QString lower = trimmed.toLower();
  QList<Json> found;
  for (const Json& record : recent) {
    const Json& contact = json_values::member(record, "contact_number");
    // The WhatsApp number stands in only when the contact number is null or absent; an empty
    // contact text does not fall back.
    const QString phone = contact.is_null() ? memberText(record, "whatsapp_number") : json_values::textForm(contact);
    // Names and serials are compared in lower case, the telephone as typed. A blank text is
    // contained in everything, so it finds every recent customer.
    if (memberText(record, "name").toLower().contains(lower) || phone.contains(trimmed) ||
        memberText(record, "serial").toLower().contains(lower)) {
      found.append(record);
    }
  }
  return found;
}

QList<OrderFormRules::Json> OrderFormRules::vendorOptions(const QList<Json>& vendors, const QString& text) {
  if (text.isEmpty()) {
    return vendors;
  }
  QList<Json> found;
  for (const Json& vendor : vendors) {
    // The text is not trimmed here, so a typed space has to occur in the name as well.
    if (memberText(vendor, "name").toLower().contains(text.toLower())) {
      found.append(vendor);
    }
  }
  return found;
}

QString OrderFormRules::vendorName(const QList<Json>& vendors, const QString& id) {
  for (const Json& vendor : vendors) {
    if (memberText(vendor, "id") == id) {
      return memberText(vendor, "name");
    }
  }
  return {};
}

// Collects every message in one pass, so all faulty fields can be marked together; an empty map
// means no check failed.
OrderFormRules::Errors OrderFormRules::validate(const OrderFormState& state, const EyeDataControllers& eyes) {
  Errors errors;
  const QString required = QStringLiteral("Required");
  if (state._nameController.trimmed().isEmpty()) {
    errors[Field::Name] = required;
  }
  if (state._whatsappController.trimmed().isEmpty()) {
    errors[Field::Whatsapp] = QStringLiteral("Please enter WhatsApp number");
  }
  using Section = EyeData::Section;
  for (const auto& [field, eye] : {std::pair{Field::RightAxis, Section::RightEye}, {Field::LeftAxis, Section::LeftEye}}) {
    if (const std::optional<QString> message = AxisRule::validate(eyes.text(eye, EyeData::Field::Axis))) {
      errors[field] = *message;
    }
  }
  if (state._isOutsourced) {
    // A typed vendor name is not enough: the id is set apart from the text and must be there.
    if (!state._selectedVendorId || state._selectedVendorId->isEmpty()) {
      errors[Field::Vendor] = QStringLiteral("Please search and select a valid vendor");
    }
    if (state._labCostController.trimmed().isEmpty()) {
      errors[Field::LabCost] = required;
    } else if (!TypedMoney::read(state._labCostController)) {
      // Beyond the largest amount, or read two ways: its ledger entry could not be made.
      errors[Field::LabCost] = l10n::text("amount_unreadable");
    }
  }
  return errors;
}
