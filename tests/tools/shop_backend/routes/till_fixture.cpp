/*
 * Prepares a backend with two shops for till tests and sends it the till's requests. The prepare
 * step runs first, since the other helpers count on its terminals, staff policies and PINs. The
 * static body builders just return JSON, so a test can alter a body before sending it, while the
 * shift helpers fill in shop-a and till-1 and hand back the backend's answer. Setup calls check
 * for status 200 themselves, but shift and approval calls leave the status to the test.
 */
#include "till_fixture.h"

#include "staff_pages.h"

#include <QTest>

void TillFixture::prepare()
{
    // The reset comes first because it would wipe whatever is set up before it.
    shops.backend.reset();
    for (const char* staff : {"sam", "erin"})
        grantStaffPages(shops.backend, shops.ownToken, staff, {"POS"});
    registerTerminal(shops.ownToken, "shop-a", "till-1");
    registerTerminal(shops.ownToken, "shop-a", "till-2");
    registerTerminal(shops.otherToken, "shop-b", "till-9");
    // In these control bodies user_id names the person and tenant_id the shop, whereas in the
    // till's own bodies user_id carries the shop.
    control("/__test/till/staff", {{"tenant_id", "shop-a"}, {"user_id", "alice"}, {"pin", "2468"}});
    control("/__test/till/staff",
        {{"tenant_id", "shop-a"}, {"user_id", "sam"}, {"policy", {{"max_cash_out_amount", 20}}}});
    control("/__test/till/staff",
        {{"tenant_id", "shop-a"}, {"user_id", "erin"}, {"policy", {{"is_approver", true}}}, {"pin", "5555"}});
}

void TillFixture::control(const QString& path, const Json& body)
{
    const HttpReply reply
        = shops.client.send("POST", shops.backend.url(path), QByteArray::fromStdString(body.dump()), {});
    // A failed QCOMPARE marks the test as failed and returns from this helper alone, so prepare
    // still goes on to its next call.
    QCOMPARE(reply.status, 200);
}

void TillFixture::registerTerminal(const QString& token, const char* shop, const char* terminal)
{
    const HttpReply reply
        = shops.callAs(token, "POST", "/api/device/register", {{"user_id", shop}, {"device_id", terminal}});
    QCOMPARE(reply.status, 200);
}

TillFixture::Json TillFixture::openBody(const char* shop, const char* shiftUuid, const char* terminal,
    double openingFloat)
{
    // The offset of 300 minutes matches the +05:00 in the opening time, and 09:00 there is 04:00
    // UTC, so the business date is the same on both clocks.
    return {{"user_id", shop}, {"shift_uuid", shiftUuid}, {"actor_id", "alice"}, {"actor_name", "Alice"},
        {"actor_role", "owner"}, {"terminal_id", terminal}, {"opened_by_id", "alice"}, {"opened_by_name", "Alice"},
        {"opening_float", openingFloat}, {"client_opened_at", "2026-12-01T09:00:00+05:00"},
        {"business_date", "2026-12-01"}, {"tz_offset_min", 300}, {"terminal_seq", 1}};
}

TillFixture::Json TillFixture::movementBody(const char* shop, const char* id, const char* shiftUuid, const char* kind,
    double amount, const char* terminal)
{
    return {{"user_id", shop}, {"id", id}, {"shift_uuid", shiftUuid}, {"terminal_id", terminal}, {"kind", kind},
        {"amount", amount}, {"category", "other"}, {"client_created_at", "2026-12-01T10:00:00+05:00"},
        {"business_date", "2026-12-01"}};
}

TillFixture::Json TillFixture::closeBody(const char* shop, const char* shiftUuid, const char* terminal,
    std::int64_t zSeq, double countedCash)
{
    // zSeq goes into both the body and the snapshot's header so that the two agree. The snapshot's
    // opening float is fixed at 100, the default of openBody.
    return {{"user_id", shop}, {"shift_uuid", shiftUuid}, {"terminal_id", terminal}, {"closed_by_id", "alice"},
        {"closed_by_name", "Alice"}, {"client_closed_at", "2026-12-01T18:00:00+05:00"},
        {"business_date", "2026-12-01"}, {"z_seq", zSeq}, {"blind", false}, {"counted_cash", countedCash},
        {"count_breakdown", Json::object()},
        {"z_snapshot",
            {{"header", {{"shop", "Shop"}, {"counter", "Front"}, {"z_seq", zSeq}}}, {"opening_float", 100}}}};
}

TillFixture::Json TillFixture::approvalBody(const char* approver, const char* pin, const char* action, double amount,
    const char* requestedBy)
{
    return {{"user_id", "shop-a"}, {"approver_id", approver}, {"pin", pin}, {"action", action}, {"amount", amount},
        {"requested_by", requestedBy}};
}

HttpReply TillFixture::openShift(const char* shiftUuid)
{
    return shops.call("POST", "/api/pos/shifts/open", openBody("shop-a", shiftUuid, "till-1"));
}

HttpReply TillFixture::closeShift(const char* shiftUuid, std::int64_t zSeq, double countedCash)
{
    return shops.call("POST", "/api/pos/shifts/close", closeBody("shop-a", shiftUuid, "till-1", zSeq, countedCash));
}

TillFixture::Json TillFixture::currentShift()
{
    return shops.call("GET", "/api/pos/shifts/current?user_id=shop-a&terminal_id=till-1").json();
}

HttpReply TillFixture::approve(const QString& token, const Json& body, const char* terminal)
{
    // The request goes straight through the client so that the terminal's header can be added to
    // those made from the token.
    auto headers = ShopCalls::headers(token);
    headers.append(std::pair {QByteArray("X-Terminal-Id"), QByteArray(terminal)});
    return shops.client.send("POST", shops.backend.url("/api/pos/approvals"), QByteArray::fromStdString(body.dump()),
        headers);
}
