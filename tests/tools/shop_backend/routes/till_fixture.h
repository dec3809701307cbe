#pragma once

#include "shop_calls.h"

#include <nlohmann/json.hpp>

#include <QString>

// The till's side of ShopCalls: shop-a (owner alice) with the registered terminal
// "till-1", staff sam and the approver erin, and shop-b (owner bob) with "till-9";
// each with the request bodies the till sends.
struct TillFixture {
    using Json = nlohmann::ordered_json;

    ShopCalls shops;
    QString samToken = shops.backend.createToken("sam", "shop-a", "staff");
    QString erinToken = shops.backend.createToken("erin", "shop-a", "staff");

    // After every reset: the terminals, the till's page for sam and erin, sam's policy (cash
    // out up to 20.00), erin as an approver with the PIN "5555" and alice's PIN "2468".
    void prepare();
    // A test-control call that must succeed.
    void control(const QString& path, const Json& body);
    void registerTerminal(const QString& token, const char* shop, const char* terminal);

    static Json openBody(const char* shop, const char* shiftUuid, const char* terminal, double openingFloat = 100);
    static Json movementBody(const char* shop, const char* id, const char* shiftUuid, const char* kind, double amount,
        const char* terminal = "till-1");
    static Json closeBody(const char* shop, const char* shiftUuid, const char* terminal, std::int64_t zSeq,
        double countedCash);
    static Json approvalBody(const char* approver, const char* pin, const char* action, double amount,
        const char* requestedBy);

    // Opens and closes a shift of shop-a on till-1 as alice.
    HttpReply openShift(const char* shiftUuid);
    HttpReply closeShift(const char* shiftUuid, std::int64_t zSeq, double countedCash);
    // The open shift of till-1 and its summary, as alice reads them.
    Json currentShift();
    HttpReply approve(const QString& token, const Json& body, const char* terminal = "till-1");
};
