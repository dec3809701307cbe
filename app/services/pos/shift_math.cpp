#include "services/pos/shift_math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

// The columns the totals read.
enum Column : std::size_t { KindColumn, ActorId, ActorName, Gross, Discount, Net, Cash, Card, Bank, Wallet, Other, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames{
    "kind", "actor_id", "actor_name", "gross", "discount", "net", "cash", "card", "bank", "wallet", "other"};

// A row's values of those columns, null where the row has none.
using Columns = std::array<const Json*, kColumns>;
// Where each column stood in the row read before.
using Positions = std::array<std::size_t, kColumns>;

// Compared in line: the names are short, and a library call per column costs more than
// the comparison itself.
bool isNamed(const std::string& key, std::string_view name) {
  if (key.size() != name.size()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (key[i] != name[i]) {
      return false;
    }
  }
  return true;
}

// The store gives every row the same columns in the same order, so a column is first
// looked for where it stood in the row before; a search by name in rows of some thirty
// columns would cost several times the sums themselves.
Columns columnsOf(const Json& row, Positions& positions) {
  Columns columns{};
  if (!row.is_object()) {
    return columns;
  }
  const Json::object_t& members = row.get_ref<const Json::object_t&>();
  for (std::size_t column = 0; column < kColumns; ++column) {
    const std::string_view name = kColumnNames[column];
    std::size_t& at = positions[column];
    if (at >= members.size() || !isNamed(members.begin()[at].first, name)) {
      const auto found = std::find_if(members.begin(), members.end(),
                                      [name](const auto& member) { return isNamed(member.first, name); });
      if (found == members.end()) {
        continue;
      }
      at = static_cast<std::size_t>(found - members.begin());
    }
    columns[column] = &members.begin()[at].second;
  }
  return columns;
}

qint64 amount(const Columns& row, Column column) {
  return row[column] == nullptr ? 0 : json_values::wholeNumber(*row[column]);
}

QString text(const Columns& row, Column column) {
  return row[column] == nullptr ? QString() : json_values::textOrEmpty(*row[column]);
}

enum class Kind { Sale, Advance, Balance, Return, Adjust, Void, Expense, PayIn, PayOut, SafeDrop, OwnerDraw, Uncounted };

Kind kindOf(const Columns& row) {
  static constexpr std::array<std::pair<std::string_view, Kind>, 11> kinds{{
      {"sale", Kind::Sale}, {"advance", Kind::Advance}, {"balance", Kind::Balance}, {"return", Kind::Return},
      {"adjust", Kind::Adjust}, {"void", Kind::Void}, {"expense", Kind::Expense}, {"pay_in", Kind::PayIn},
      {"pay_out", Kind::PayOut}, {"safe_drop", Kind::SafeDrop}, {"owner_draw", Kind::OwnerDraw}}};
  if (row[KindColumn] == nullptr || !row[KindColumn]->is_string()) {
    return Kind::Uncounted;
  }
  const std::string& kind = row[KindColumn]->get_ref<const std::string&>();
  const auto found =
      std::find_if(kinds.begin(), kinds.end(), [&kind](const auto& named) { return isNamed(kind, named.first); });
  return found == kinds.end() ? Kind::Uncounted : found->second;
}

void addTenders(ShiftSummary& summary, const Columns& row) {
  summary.cash += amount(row, Cash);
  summary.card += amount(row, Card);
  summary.bank += amount(row, Bank);
  summary.wallet += amount(row, Wallet);
  summary.other += amount(row, Other);
}

// The actor's entry, made with the name of their first sale; a shift has a handful of actors.
ActorTotals& actorOf(std::vector<ActorTotals>& actors, const Columns& row) {
  const QString actorId = text(row, ActorId);
  const auto found = std::find_if(actors.begin(), actors.end(),
                                  [&actorId](const ActorTotals& actor) { return actor.actorId == actorId; });
  if (found != actors.end()) {
    return *found;
  }
  ActorTotals& added = actors.emplace_back();
  added.actorId = actorId;
  added.actorName = text(row, ActorName);
  return added;
}

void addSaleOfActor(std::vector<ActorTotals>& actors, const Columns& row) {
  ActorTotals& actor = actorOf(actors, row);
  actor.bills += 1;
  actor.net += amount(row, Net);
  actor.discount += amount(row, Discount);
}

void addRow(ShiftSummary& summary, const Columns& row) {
  const qint64 cash = amount(row, Cash);
  summary.cashNet += cash;
  switch (kindOf(row)) {
    case Kind::Sale:
      summary.bills += 1;
      summary.gross += amount(row, Gross);
      summary.discount += amount(row, Discount);
      summary.net += amount(row, Net);
      addTenders(summary, row);
      addSaleOfActor(summary.byActor, row);
      break;
    case Kind::Advance:
      summary.advances += amount(row, Net);
      addTenders(summary, row);
      break;
    case Kind::Balance:
      summary.balances += amount(row, Net);
      addTenders(summary, row);
      break;
    case Kind::Return:
      summary.returns += amount(row, Net);
      addTenders(summary, row);
      break;
    case Kind::Adjust:
      summary.net += amount(row, Net);
      addTenders(summary, row);
      break;
    case Kind::Void:
      summary.voidCount += 1;
      summary.voidAmount -= amount(row, Net);
      addTenders(summary, row);
      break;
    // Cash taken out is stored negative and reported as a positive figure.
    case Kind::Expense:
      summary.pettyExpense -= cash;
      break;
    case Kind::PayIn:
      summary.payIn += cash;
      break;
    case Kind::PayOut:
      summary.payOut -= cash;
      break;
    case Kind::SafeDrop:
      summary.safeDrop -= cash;
      break;
    case Kind::OwnerDraw:
      summary.ownerDraw -= cash;
      break;
    case Kind::Uncounted:
      break;
  }
}

// A count's amount as minor units: a whole number exactly, anything else through double
// precision; 0 when it is not a number.
qint64 paisaOf(const Json& amount) {
  if (amount.is_number_integer()) {
    return ShiftMath::toPaisa(json_values::wholeNumber(amount));
  }
  return ShiftMath::toPaisa(json_values::number(amount).value_or(0.0));
}

// The notes of one value: their number times the value read from the key.
Json notesTotal(const std::string& noteValue, const Json& count) {
  const double value = json_values::decimalText(QString::fromStdString(noteValue)).value_or(0.0);
  if (count.is_number_integer() && std::trunc(value) == value && std::abs(value) < 0x1p53) {
    return static_cast<qint64>(value) * json_values::wholeNumber(count);
  }
  return value * json_values::number(count).value_or(0.0);
}

}  // namespace

qint64 ShiftMath::toPaisa(double amount) { return std::llround(amount * 100.0); }

ShiftSummary ShiftMath::summarize(qint64 openingFloat, const std::vector<Json>& rows) {
  ShiftSummary summary;
  summary.openingFloat = openingFloat;
  Positions positions{};
  for (const Json& row : rows) {
    addRow(summary, columnsOf(row, positions));
  }
  std::sort(summary.byActor.begin(), summary.byActor.end(),
            [](const ActorTotals& a, const ActorTotals& b) { return a.net > b.net; });
  return summary;
}

qint64 ShiftMath::countTotal(const Json& breakdown) {
  qint64 total = 0;
  if (!breakdown.is_object()) {
    return total;
  }
  for (const auto& [key, value] : breakdown.items()) {
    total += paisaOf(key == "coins" ? value : notesTotal(key, value));
  }
  return total;
}

QString ShiftMath::reconStatus(qint64 variance) {
  if (variance == 0) {
    return QStringLiteral("balanced");
  }
  return variance < 0 ? QStringLiteral("short") : QStringLiteral("over");
}

NoteCheck ShiftMath::noteCheck(qsizetype minimumLength, const std::optional<QString>& note,
                               const std::optional<QString>& reason, qint64 threshold, qint64 variance) {
  // Compared on both sides rather than through abs(), which the most negative variance overflows.
  if (variance <= threshold && variance >= -threshold) {
    return {};
  }
  return {.required = true,
          .reasonOk = !reason.value_or(QString()).trimmed().isEmpty(),
          .noteOk = note.value_or(QString()).trimmed().size() >= minimumLength};
}
