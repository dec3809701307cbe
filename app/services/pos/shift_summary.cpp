/*
 * Turns the folded totals of a shift into the JSON body of a report. Each money field is divided
 * by 100 into a double on its way out, while bill and void counts go in as they are. The object
 * type keeps insertion order, so the keys come out in the order written here.
 */
#include "services/pos/shift_summary.h"

#include <nlohmann/json.hpp>

#include "services/pos/shift_math.h"

namespace {

using Json = nlohmann::ordered_json;

// Reports carry currency units; only the report's reader turns minor units into them.
Json units(qint64 minorUnits) { return ShiftMath::toUnits(minorUnits); }

Json actorJson(const ActorTotals& actor) {
  return {{"actor_id", actor.actorId.toStdString()},
          {"actor_name", actor.actorName.toStdString()},
          {"bills", actor.bills},
          {"net", units(actor.net)},
          {"discount", units(actor.discount)}};
}

}  // namespace

Json ShiftSummary::toJson() const {
  Json actors = Json::array();
  // Keeps the order of byActor. The value starts as an array, so a shift without actors gives an
  // empty list rather than null.
  for (const ActorTotals& actor : byActor) {
    actors.push_back(actorJson(actor));
  }
  // With an opening float of 10000 and a net cash of 2550, "expected_cash" comes out as 125.5.
  return {{"opening_float", units(openingFloat)},
          {"sales", {{"bills", bills}, {"gross", units(gross)}, {"discount", units(discount)}, {"net", units(net)}}},
          {"advances", units(advances)},
          {"balances", units(balances)},
          {"returns", units(returns)},
          {"voids", {{"count", voidCount}, {"amount", units(voidAmount)}}},
          {"tenders",
           {{"cash", units(cash)},
            {"card", units(card)},
            {"bank", units(bank)},
            {"wallet", units(wallet)},
            {"other", units(other)}}},
          {"cash_movements",
           {{"pay_in", units(payIn)},
            {"pay_out", units(payOut)},
            {"petty_expense", units(pettyExpense)},
            {"safe_drop", units(safeDrop)},
            {"owner_draw", units(ownerDraw)}}},
          {"expected_cash", units(expectedCash())},
          {"by_actor", std::move(actors)}};
}
