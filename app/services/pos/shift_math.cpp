/*
 * Reduces a shift's ledger rows to one summary, totals a cash count and judges a variance, with
 * money as whole minor units. Rows in JSON are first turned into LedgerTotalsRow, so both forms of
 * summarize run through the same Fold, which adds each row by its kind and keeps the sales per
 * actor. The signs are those stored in the rows: money that leaves is negative there, and some
 * figures are turned positive for the report. Nothing is kept between calls, so each result
 * depends on its arguments alone.
 */
#include "services/pos/shift_math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

enum class Kind { Sale, Advance, Balance, Return, Adjust, Void, Expense, PayIn, PayOut, SafeDrop, OwnerDraw, Uncounted };

Kind kindOf(const std::string& kind) {
  // The size must equal the number of entries. A larger one would add entries with an empty name
  // and the enum's zero value, Sale, and rows without a kind would count as sales.
  static constexpr std::array<std::pair<std::string_view, Kind>, 11> kinds{{
      {"sale", Kind::Sale}, {"advance", Kind::Advance}, {"balance", Kind::Balance}, {"return", Kind::Return},
      {"adjust", Kind::Adjust}, {"void", Kind::Void}, {"expense", Kind::Expense}, {"pay_in", Kind::PayIn},
      {"pay_out", Kind::PayOut}, {"safe_drop", Kind::SafeDrop}, {"owner_draw", Kind::OwnerDraw}}};
  const auto found = std::find_if(kinds.begin(), kinds.end(), [&kind](const auto& named) { return kind == named.first; });
  // An unknown kind is not an error. Its cash still reaches cashNet, but no other figure.
  return found == kinds.end() ? Kind::Uncounted : found->second;
}

void addTenders(ShiftSummary& summary, const LedgerTotalsRow& row) {
  summary.cash += row.cash;
  summary.card += row.card;
  summary.bank += row.bank;
  summary.wallet += row.wallet;
  summary.other += row.other;
}

// The summary being folded, with its actors' ids as the rows hold them, so that finding a
// row's actor converts no text; a shift has a handful of actors.
struct Fold {
  // `actorIds` and `summary.byActor` run in parallel: the entry at one index belongs to the id at
  // the same index. Both must grow together, and byActor may be sorted only after the last row.
  ShiftSummary summary;
  std::vector<std::string> actorIds;

  // The actor's entry, made with the name of their first sale.
  ActorTotals& actorOf(const LedgerTotalsRow& row) {
    const auto found = std::find(actorIds.begin(), actorIds.end(), row.actorId);
    if (found != actorIds.end()) {
      return summary.byActor[static_cast<std::size_t>(found - actorIds.begin())];
    }
    actorIds.push_back(row.actorId);
    ActorTotals& added = summary.byActor.emplace_back();
    added.actorId = QString::fromStdString(row.actorId);
    added.actorName = QString::fromStdString(row.actorName);
    return added;
  }

  // Called for sales alone, so a void or a return does not lower an actor's figures.
  void addSaleOfActor(const LedgerTotalsRow& row) {
    ActorTotals& actor = actorOf(row);
    actor.bills += 1;
    actor.net += row.net;
    actor.discount += row.discount;
  }

  void add(const LedgerTotalsRow& row) {
    // Added for every row, whatever its kind. After a sale with 50000 cash and an expense of
    // -2000, cashNet is 48000 while the cash tender stays 50000. The opening float is not part of
    // it.
    summary.cashNet += row.cash;
    switch (kindOf(row.kind)) {
      case Kind::Sale:
        summary.bills += 1;
        summary.gross += row.gross;
        summary.discount += row.discount;
        summary.net += row.net;
        addTenders(summary, row);
        addSaleOfActor(row);
        break;
      case Kind::Advance:
        summary.advances += row.net;
        addTenders(summary, row);
        break;
      case Kind::Balance:
        summary.balances += row.net;
        addTenders(summary, row);
        break;
      case Kind::Return:
        summary.returns += row.net;
        addTenders(summary, row);
        break;
      case Kind::Adjust:
        // Corrects the net without counting a bill or touching the gross.
        summary.net += row.net;
        addTenders(summary, row);
        break;
      case Kind::Void:
        summary.voidCount += 1;
        // A void row's net is negative: -50000 adds 50000 to the voided amount. `summary.net`
        // keeps the sale, while the tenders go down by the row's negative amounts.
        summary.voidAmount -= row.net;
        addTenders(summary, row);
        break;
      // Cash taken out is stored negative and reported as a positive figure.
      case Kind::Expense:
        // A cash of -2000 adds 2000. The tenders are left out here and in the drawer movements
        // below, so that they show only what was taken from customers or given back.
        summary.pettyExpense -= row.cash;
        break;
      case Kind::PayIn:
        summary.payIn += row.cash;
        break;
      case Kind::PayOut:
        summary.payOut -= row.cash;
        break;
      case Kind::SafeDrop:
        summary.safeDrop -= row.cash;
        break;
      case Kind::OwnerDraw:
        summary.ownerDraw -= row.cash;
        break;
      case Kind::Uncounted:
        break;
    }
  }
};

LedgerTotalsRow totalsRowOf(const Json& row) {
  // A column the row lacks gives empty text, or 0 for an amount, so partial rows can still be
  // summed.
  const auto text = [&row](const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? std::string() : json_values::textOrEmpty(*found).toStdString();
  };
  const auto amount = [&row](const char* column) {
    const auto found = row.find(column);
    return found == row.end() ? qint64(0) : json_values::wholeNumber(*found);
  };
  return {.kind = text("kind"),
          .actorId = text("actor_id"),
          .actorName = text("actor_name"),
          .gross = amount("gross"),
          .discount = amount("discount"),
          .net = amount("net"),
          .cash = amount("cash"),
          .card = amount("card"),
          .bank = amount("bank"),
          .wallet = amount("wallet"),
          .other = amount("other")};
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
  // A key that is no number is worth 0, so its notes add nothing.
  const double value = json_values::decimalText(QString::fromStdString(noteValue)).value_or(0.0);
  // Whole notes are multiplied as integers. Below 2^53 a double holds every whole number exactly,
  // so the cast loses nothing: "500" with 3 gives 1500. A value such as "0.5", or a count that is
  // no integer, takes the double path.
  if (count.is_number_integer() && std::trunc(value) == value && std::abs(value) < 0x1p53) {
    return static_cast<qint64>(value) * json_values::wholeNumber(count);
  }
  return value * json_values::number(count).value_or(0.0);
}

}  // namespace

// Rounded, not cut: 19.99 * 100 comes out just under 1999 in a double, and truncation would give
// 1998. Halves go away from zero, for negative amounts too.
qint64 ShiftMath::toPaisa(double amount) { return std::llround(amount * 100.0); }

ShiftSummary ShiftMath::summarize(qint64 openingFloat, const std::vector<LedgerTotalsRow>& rows) {
  Fold fold;
  fold.summary.openingFloat = openingFloat;
  for (const LedgerTotalsRow& row : rows) {
    fold.add(row);
  }
  // Highest net first. Actors with equal nets come in no fixed order, as std::sort is not stable.
  std::sort(fold.summary.byActor.begin(), fold.summary.byActor.end(),
            [](const ActorTotals& a, const ActorTotals& b) { return a.net > b.net; });
  // A member of a local is not moved by a plain return, so std::move saves a copy.
  return std::move(fold.summary);
}

ShiftSummary ShiftMath::summarize(qint64 openingFloat, const std::vector<Json>& rows) {
  std::vector<LedgerTotalsRow> totals;
  totals.reserve(rows.size());
  std::transform(rows.begin(), rows.end(), std::back_inserter(totals), totalsRowOf);
  return summarize(openingFloat, totals);
}

qint64 ShiftMath::countTotal(const Json& breakdown) {
  qint64 total = 0;
  // A count that is missing or no object totals 0.
  if (!breakdown.is_object()) {
    return total;
  }
  for (const auto& [key, value] : breakdown.items()) {
    // "coins" holds an amount of money, every other key a note's value with the number of notes:
    // {"500": 3, "coins": 12.5} gives 150000 + 1250 = 151250.
    total += paisaOf(key == "coins" ? value : notesTotal(key, value));
  }
  return total;
}

// Written without trailing zeros, so 500.0 becomes "500".
QString ShiftMath::noteKey(double denomination) { return QString::number(denomination, 'g', 15); }

QString ShiftMath::reconStatus(qint64 variance) {
  // Only an exact 0 is balanced. The threshold for asking a note plays no part here.
  if (variance == 0) {
    return QStringLiteral("balanced");
  }
  return variance < 0 ? QStringLiteral("short") : QStringLiteral("over");
}

NoteCheck ShiftMath::noteCheck(qsizetype minimumLength, const std::optional<QString>& note,
                               const std::optional<QString>& reason, qint64 threshold, qint64 variance) {
  // Compared on both sides rather than through abs(), which the most negative variance overflows.
  if (variance <= threshold && variance >= -threshold) {
    // The limits belong to the tolerated range: with a threshold of 500, a variance of -500 asks
    // for nothing and -501 does.
    return {};
  }
  // Both texts are trimmed first, so blanks count neither as a reason nor towards the note's
  // length. A missing note has length 0.
  return {.required = true,
          .reasonOk = !reason.value_or(QString()).trimmed().isEmpty(),
          .noteOk = note.value_or(QString()).trimmed().size() >= minimumLength};
}
