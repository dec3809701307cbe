#pragma once

#include "answer.h"
#include "document_store.h"
#include "route_call.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace shop_backend {

// The register's list query of orders and repair jobs, turned into fixed SQL over the
// stored documents. Every name the client may give (sort keys, directions, filter
// choices) maps through an allow-list; every other value is bound. Parameters:
//   q            part of the name, contact or WhatsApp number (or the serial), any case
//   page, limit  from 1; a page holds at most ListPaging::kMostRows rows, as many
//                without "limit"
//   sortBy       created_at, date, name, whatsapp_number, serial, balance, status
//   sortDir      ASC or DESC, any letter case (ascending when absent)
//   dateFrom, dateTo   "yyyy-MM-dd", whole days of the creation time, server local time
//   status       the status after the register's normalisation ("delivered" is "completed")
//   gender, fulfillment  exact choices; a record without a mode is "Self-Collection"
//   birthday     today, this_week, this_month or "MM-dd", on "dob"
//   balance      "Remaining Balance > 0" or "Fully Cleared (Zero Balance)"
//   dueOn        "yyyy-MM-dd": the "due_date" falls on that day, as written when it has no
//                zone, in UTC when it has "Z" or an offset; a text that is no date never does
// Anything that does not read is the 400 refusal. Records of equal sort key follow
// `tieBreak` (fixed SQL, ascending; none when empty), then their id. A search looks in the
// trigram index of `searchedKinds` (each kept with searchedText()) when it can, else in
// every record.
class RegisterQuery {
public:
    [[nodiscard]] static std::variant<DocumentStore::Selection, Answer> selection(const RouteCall::Query& query,
        const std::string& tieBreak = {}, const std::vector<std::string>& searchedKinds = {});

    // The indexes over several collections together (a name and the columns after the shop)
    // that serve the search and its count and every order of selection() with the non-empty
    // `tieBreak` in either direction: any page is then walked to in an index, not the table.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> indexColumns(const std::string& tieBreak);

    // The indexes over one collection (a name and the columns after the collection) that
    // serve every order of selection() without a tie-break, and the status filter in the
    // order of creation, in either direction.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> kindIndexColumns();

    // The text a search looks in, as one SQL text over a record's "body" (the trigram index
    // keeps it).
    [[nodiscard]] static std::string searchedText();
};

} // namespace shop_backend
