/*
 * Holds what is typed into a repair form and turns it into the body to send. The amount setters
 * store the text and work out the balance again, and changed tells listeners to read the model
 * anew. validate reports the problems by field, and body gives a result only when there are none.
 * Amounts stay as typed in values_ and are read by the form's locale when checked or sent.
 */
#include "screens/repairing/repair_form_model.h"

#include <utility>

#include "screens/repairing/repair_form_rules.h"
#include "services/repairing/repair_record.h"

namespace {

constexpr const char* kNotAmount = "repair_amount_invalid";

// An empty date takes the fallback; a given one is normalized with today as reference.
QString formDateOr(const QString& given, const QDate& fallback, const QDate& today) {
  return given.isEmpty() ? RepairFormRules::formDate(fallback) : RepairFormRules::normalizeDate(given, today);
}

}  // namespace

// Dates left empty become today and the day 24 hours from now: opened on 10 May at 15:00, the form
// gets 10 May and 11 May. A stored balance stays as it was given until one of the amounts is set.
RepairFormModel::RepairFormModel(Values values, QString id, std::optional<QString> storedSerial, QLocale locale,
                                 QDateTime now)
    : values_(std::move(values)), id_(std::move(id)), storedSerial_(std::move(storedSerial)), locale_(std::move(locale)) {
  const QDate today = now.date();
  values_.date = formDateOr(values_.date, today, today);
  values_.dueDate = formDateOr(values_.dueDate, now.addSecs(24 * 3600).date(), today);
}

void RepairFormModel::setTotalAmount(const QString& text) {
  values_.totalAmount = text;
  recomputeBalance();
}

void RepairFormModel::setAdvanceAmount(const QString& text) {
  values_.advanceAmount = text;
  recomputeBalance();
}

// Both amount setters end here, so the balance follows either amount, and one changed covers the
// new text and the new balance.
void RepairFormModel::recomputeBalance() {
  values_.balance = RepairFormRules::balance(values_.totalAmount, values_.advanceAmount, locale_);
  emit changed();
}

void RepairFormModel::serialLoaded(const std::optional<QString>& serial) {
  // A serial that could not be had shows as N/A; loading ends either way.
  shownSerial_ = serial.value_or(QStringLiteral("N/A"));
  serialLoading_ = false;
  emit changed();
}

void RepairFormModel::setSubmitting(bool submitting) {
  submitting_ = submitting;
  emit changed();
}

// Each value is a text key, not a finished message: the field's own name for a blank name or
// number, and one shared key for both amounts. Spaces alone count as blank.
RepairFormModel::Problems RepairFormModel::validate() const {
  Problems problems;
  if (values_.name.trimmed().isEmpty()) {
    problems[Field::Name] = QStringLiteral("table_name");
  }
  if (values_.whatsappNumber.trimmed().isEmpty()) {
    problems[Field::Whatsapp] = QStringLiteral("whatsapp");
  }
  if (!RepairFormRules::plainAmount(values_.totalAmount, locale_)) {
    problems[Field::Total] = QString::fromLatin1(kNotAmount);
  }
  if (!RepairFormRules::plainAmount(values_.advanceAmount, locale_)) {
    problems[Field::Advance] = QString::fromLatin1(kNotAmount);
  }
  return problems;
}

std::optional<RepairFormModel::Json> RepairFormModel::body(const QString& serial,
                                                           const std::optional<QString>& shopId) const {
  const std::optional<QString> total = RepairFormRules::plainAmount(values_.totalAmount, locale_);
  const std::optional<QString> advance = RepairFormRules::plainAmount(values_.advanceAmount, locale_);
  // The two amounts are tested here as well because they are dereferenced below.
  if (!validate().empty() || !total || !advance) {
    return std::nullopt;
  }
  // The values go in by position and most are plain texts, so a swapped pair would still compile.
  // The amounts go in their plain form, while the balance goes as the form holds it.
  return RepairRecord::body({shopId, values_.name, values_.whatsappNumber, values_.remarks, serial, *total, *advance,
                             values_.balance, values_.date, values_.dueDate});
}

// Empties the amounts and the balance together, so nothing has to be worked out again, and sets
// the dates as for a new form. The id, the serial and the submitting flag are left as they are.
void RepairFormModel::resetForNextJob(const QDateTime& now) {
  values_ = Values{};
  values_.date = RepairFormRules::formDate(now.date());
  values_.dueDate = RepairFormRules::formDate(now.addSecs(24 * 3600).date());
  emit changed();
}
