/*
 * Checks the typed texts of an expense and turns them into the JSON record to post. The amount's
 * message is derived from amountOf(), so a text is refused exactly when it yields no amount. The
 * functions keep no state; the caller supplies the shop and the time.
 */
#include "screens/sales/register/expense_form.h"

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "l10n/typed_money.h"

namespace {

using Json = nlohmann::ordered_json;

// The serial's number: the milliseconds since 1970 from their ninth digit on.
constexpr qsizetype kSerialDigitsFrom = 8;

}  // namespace

std::optional<QString> ExpenseForm::descriptionError(const QString& description) {
  return description.isEmpty() ? std::optional<QString>(l10n::text("please_state_expense")) : std::nullopt;
}

std::optional<qint64> ExpenseForm::amountOf(const QString& text) {
  const std::optional<qint64> amount = TypedMoney::read(text.trimmed());
  return amount && *amount > 0 ? amount : std::nullopt;
}

std::optional<QString> ExpenseForm::amountError(const QString& text) {
  return amountOf(text) ? std::nullopt : std::optional<QString>(l10n::text("enter_valid_amount"));
}

Json ExpenseForm::record(const std::optional<QString>& userId, const QString& description, qint64 minorUnits,
                         const QDateTime& now) {
  // At 1700000054321 ms the first eight digits are dropped, which leaves "54321" and the serial
  // "EXP-54321". Cutting the text rather than the number keeps leading zeros.
  const QString serial = QString::number(now.toMSecsSinceEpoch()).mid(kSerialDigitsFrom);
  // A whole amount goes out as an integer, as it was typed.
  const Json amount = minorUnits % 100 == 0 ? Json(minorUnits / 100) : Json(TypedMoney::units(minorUnits));
  // 1200 minor units go out as the integer 12, while 1250 takes the TypedMoney::units() path.
  // "products_json" is a string holding an empty list, not a JSON array.
  return Json{{"user_id", userId ? Json(userId->toStdString()) : Json(nullptr)},
              {"name", "Shop Expense"},
              {"contact_number", "N/A"},
              {"serial", (QStringLiteral("EXP-") + serial).toStdString()},
              {"remarks", description.trimmed().toStdString()},
              {"type", "expense"},
              {"amount", amount},
              {"date", now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString()},
              {"products_json", "[]"}};
}
