#pragma once

#include "answer.h"
#include "document_store.h"
#include "route_call.h"
#include "sale_line_costs.h"

#include <optional>

namespace shop_backend {

class AccountStore;
class SaleDiscountRule;
class SaleFacts;
class ShiftBook;
class ShiftStore;

// A shop's sales:
//   GET    /api/sales       the register's page of the shop's sales (SaleFilter, SaleFacts):
//          "search" in the name, phone, serial and remarks; "type", "from", "to";
//          "sortBy" one of the six columns name, contact_number, serial, amount (by
//          value), date, type, or created_at; "sortDir"; "page" and "limit" (up to a
//          million). Without "sortBy" the oldest first.
//          -> {"success", "data": [sale], "pageInfo": {"page", "limit", "total"}}
//   POST   /api/sales       a new sale -> 201 {"success", "id", "data": sale}
//   GET    /api/sales/<id>  -> {"success", "data": sale}
//   PUT    /api/sales/<id>  replaces the caller's fields -> {"success", "data": sale}
//   PATCH  /api/sales/<id>  sets the given fields and keeps the others -> the same
//          Each change goes into the shop's edit history with the sale as it stood, who
//          changed it, the new "amount" as "new_total", and "event_type" "SALE_EDITED",
//          or "POST_CLOSE_EDIT" once the sale's shift is closed.
//   DELETE /api/sales/<id>?reason_code=&reason_note=  owners and admins only; the sale
//          moves to the shop's void history with the reason, who deleted it and when
//          -> {"success", "data": the deleted sale}
// A sale's money must agree (SaleAmounts) when it is made and after each change, and its
// discount keep within the limit (SaleDiscountRule); a staff member's sale names them as
// its actor. A staff member's sale keeps the discount limit in force when it was made as
// "limit_pct", which only the server writes: a later change of the policy judges no sale
// made before it, and a change of the sale is held to the lower of that and the
// changer's own.
// A sale whose "client_txn_id" the shop already holds is not made again: its post is
// answered with the stored sale, so a till that lost the answer may post it once more.
// Other shops may use the same "client_txn_id". Each shop sees its own sales only; an id
// of another shop's is answered 404 as an unknown one is. A body naming another shop in
// "user_id" is refused with 403; one breaking RecordSchemas::sale, carrying items that
// are no list (SaleRecord), whose figures do not agree, or giving a sale another
// "client_txn_id", with 422.
// A sale reads as SaleRecord::read gives it; its stock lines keep their cost (SaleLineCosts).
// A new sale of a shift that has closed since is booked into that shift (ShiftBook); a
// change or deletion after the close is not.
class SaleRoutes {
public:
    using Json = nlohmann::ordered_json;

    struct Stores {
        DocumentStore& documents;
        SaleFacts& facts;
        AccountStore& accounts;
        ShiftStore& shifts;
        const ShiftBook& book;
        const SaleDiscountRule& discounts;
    };

    explicit SaleRoutes(const Stores& stores);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer read(const RouteCall& call) const;
    [[nodiscard]] Answer replace(const RouteCall& call) const;
    [[nodiscard]] Answer merge(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;

private:
    enum class Change { Replace, Merge };

    [[nodiscard]] Answer change(const RouteCall& call, Change change) const;
    // The refusal of `sale` as it would be stored, made new or changed from `before`;
    // else it is made ready to store: held to its discount limit, its gross kept, named
    // as the caller (CallerActor). An approval it takes is spent on `usedFor`.
    [[nodiscard]] std::optional<Answer> settle(const RouteCall& call, Json& sale, const Json* before,
        const std::string& usedFor) const;
    // The sale of the scope that carries `fields`' "client_txn_id", when it has one.
    [[nodiscard]] std::optional<Json> sameTransaction(const DocumentStore::Scope& scope, const Json& fields) const;
    // An entry of the void or edit history: `sale` as it stood and who the call is.
    [[nodiscard]] Json historyEntry(const RouteCall& call, const Json& sale) const;
    // The edit history's entry for `before` changed into `after` by the call.
    [[nodiscard]] Json edit(const RouteCall& call, const Json& before, const Json& after) const;

    DocumentStore& documents_;
    SaleFacts& facts_;
    AccountStore& accounts_;
    ShiftStore& shifts_;
    const ShiftBook& book_;
    const SaleDiscountRule& discounts_;
    SaleLineCosts costs_;
};

} // namespace shop_backend
