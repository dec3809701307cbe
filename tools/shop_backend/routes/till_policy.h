#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace shop_backend {

// A person's till policy: the shop-wide defaults with the keys set for that person laid
// over them (a key set to null stays null: a null cash-out limit means no limit). The
// till applies the same rules before it sends, so both agree on what passes.
class TillPolicy {
public:
    using Json = nlohmann::ordered_json;

    // `ownPolicy` holds the keys set for the person; an owner is bound by none of them.
    TillPolicy(const Json& ownPolicy, bool owner);

    [[nodiscard]] static Json defaults();
    // true, 1, "1" and "true" are on; everything else is off.
    [[nodiscard]] static bool isOn(const Json& flag);

    [[nodiscard]] const Json& json() const;
    [[nodiscard]] bool isApprover() const;
    [[nodiscard]] bool canCashOut() const;
    // Nothing when there is no limit.
    [[nodiscard]] std::optional<std::int64_t> maxCashOut() const;
    // The share of a sale's gross the person may give away, in percent; the default when
    // the policy holds no number there, 100 for an owner.
    [[nodiscard]] double maxDiscountPct() const;
    // Whether the person counts their drawer without seeing what it should hold: never an
    // owner; else the policy's "blind_close", or when that is null the shop's setting
    // "blind_close_default", or when that is missing too, yes.
    [[nodiscard]] bool blindClose(const Json& settings) const;

private:
    Json policy_;
    bool owner_;
};

} // namespace shop_backend
