#pragma once

#include "answer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <variant>

namespace shop_backend {

// The money of a sale as it is stored ("products_json" for its items, SaleRecord): its
// figures must agree before it is stored, made or changed.
//   gross       the items' total (each "amount" times its "quantity", one when it gives
//               none); a sale without items has the "gross_amount" it gives, else its
//               amount and discount together
//   "gross_amount", when given, is that gross
//   "discount"  from 0 up to the gross
//   "amount"    the gross less the discount, or that and "tax_amount" when the tax is
//               added on top
//   "payments", when given, a list of {"tender", "amount"} of the tenders cash, card,
//               bank, wallet and other that adds up to the amount
// Every amount is one RecordSchema::kAmount takes, with no more than two decimals; the
// sums are checked, never wrapped.
class SaleAmounts {
public:
    using Json = nlohmann::ordered_json;

    // Minor units.
    struct Figures {
        std::int64_t amount = 0;
        std::int64_t gross = 0;
        std::int64_t discount = 0;
    };

    // The figures of `sale`, or the 422 refusal naming what does not agree.
    [[nodiscard]] static std::variant<Figures, Answer> of(const Json& sale);
};

} // namespace shop_backend
