/*
 * Copies a fixed set of contact fields out of each record into a new array of the same length and
 * order.
 */
#include "customer_picks.h"

#include <array>

namespace shop_backend {

namespace {

constexpr std::array<const char*, 4> pickedMembers {"id", "name", "contact_number", "whatsapp_number"};

} // namespace

CustomerPicks::Json CustomerPicks::of(const Json& records)
{
    Json picks = Json::array();
    for (const Json& record : records) {
        Json pick = Json::object();
        // A member the record lacks is left out, not written as null.
        for (const char* member : pickedMembers) {
            if (record.contains(member))
                pick[member] = record.at(member);
        }
        picks.push_back(std::move(pick));
    }
    return picks;
}

} // namespace shop_backend
