#pragma once

#include "answer.h"
#include "route_call.h"

#include <string_view>

namespace shop_backend {

class AccountStore;
class DocumentStore;

// The customer register's reads and status writes of a shop's orders
// ("/api/prescriptions") and repair jobs ("/api/repairing"):
//   GET <collection>?user_id=&q=&page=&limit=&sortBy=&sortDir=&... (see RegisterQuery)
//        -> 200 {"success", "data", "total", "pageInfo": {"page", "limit", "total"}}; each
//        record with "id" (text), "created_at" (server local time "yyyy-MM-dd HH:mm:ss")
//        and "eye_data" as the JSON text of its map, as a SQL backend keeps it
//   PUT  /api/repairing/<id>  merges the given fields, each as RecordSchemas::repair has it
//        (else 422), a serial another job of the shop carries refused (ShopSerials, 409)
//        -> 200 {"success", "id", "data"}
//   PATCH /api/repairing/<id> the same; a staff member's change names them as the job's
//        actor, as their sales do (CallerActor)
//   GET  /api/register?<the same query> -> both collections as one list in that order, on
//        equal sort keys orders first: 200 {"success", "data": [{"kind": "prescriptions" or
//        "repairing", "record"}], "total", "pageInfo"}, so any page costs what the first does
// A "user_id" naming another shop is refused with 403.
class RegisterRoutes {
public:
    RegisterRoutes(DocumentStore& documents, AccountStore& accounts);

    [[nodiscard]] Answer list(const RouteCall& call, std::string_view collection) const;
    [[nodiscard]] Answer listBoth(const RouteCall& call) const;
    [[nodiscard]] Answer mergeRepair(const RouteCall& call) const;
    // The demo shop's repair jobs, when it has none.
    void loadDemoRepairs() const;

private:
    DocumentStore& documents_;
    AccountStore& accounts_;
};

} // namespace shop_backend
