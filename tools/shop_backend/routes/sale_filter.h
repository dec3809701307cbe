#pragma once

#include "answer.h"
#include "document_store.h"
#include "route_call.h"

#include <optional>
#include <string>
#include <variant>

namespace shop_backend {

// The register's filters of a shop's sales, shared by its list and its figures:
//   type      "all" (or absent) for every sale, else prescription, repairing, product or
//             expense
//   from, to  bounds on the sale's own "date", the shop's local time as the till wrote it:
//             "yyyy-MM-dd" (that whole day) or a date and time to the second ("T" or a
//             blank between); a bare or empty parameter sets no bound
//   search    the list's alone: part of the name, phone (either key), serial or remarks,
//             in any letter case
// Anything else is the 400 refusal. The list and the figures compare all on the sales'
// SaleFacts, so that no sale's JSON is read to find, order or sum it.
class SaleFilter {
public:
    // The period and type, as a condition over SaleFacts' columns.
    [[nodiscard]] static std::variant<DocumentStore::Selection, Answer> narrowing(const RouteCall::Query& query);
    // The period, type and search, as a condition over SaleFacts' columns.
    [[nodiscard]] static std::variant<DocumentStore::Selection, Answer> listNarrowing(const RouteCall::Query& query);

    // A bound as SaleFacts' "time_key" spells a time, or nothing for text that is no
    // date; a date alone is its first second, or its last when `endOfDay`.
    [[nodiscard]] static std::optional<std::string> bound(const std::string& text, bool endOfDay);
};

} // namespace shop_backend
