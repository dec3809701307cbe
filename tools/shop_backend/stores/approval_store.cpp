/*
 * Stores approvals granted at a till and the wrong PINs typed there, both per shop. An approval
 * starts with used_for as NULL, find() reports whether that is still so, and use() fills it in
 * once, which spends the approval. PIN failures are appended with their time and counted over a
 * sliding window by recentPinFailures(); deciding what a count means is left to the caller. Each
 * method holds the database lock while it works.
 */
#include "approval_store.h"

#include "crypto_text.h"
#include "database.h"
#include "utc_timestamp.h"

#include <chrono>

namespace shop_backend {

ApprovalStore::ApprovalStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS till_approvals (
            tenant_id    TEXT NOT NULL,
            id           TEXT NOT NULL,
            action       TEXT NOT NULL,
            requested_by TEXT NOT NULL,
            approved_by  TEXT NOT NULL,
            amount       INTEGER NOT NULL,
            granted_at   TEXT NOT NULL,
            used_for     TEXT,
            PRIMARY KEY (tenant_id, id)
        );
        CREATE TABLE IF NOT EXISTS till_pin_failures (
            tenant_id   TEXT NOT NULL,
            approver_id TEXT NOT NULL,
            terminal_id TEXT NOT NULL,
            failed_at   INTEGER NOT NULL
        );
    )sql");
    // The CREATE TABLE above does not list requester_id, so new and older tables alike get it
    // here. This has to come before the index by requester, which names the column. Rows stored
    // earlier get '' and still count for their approver.
    if (!database_.hasColumn("till_pin_failures", "requester_id"))
        database_.execute("ALTER TABLE till_pin_failures ADD COLUMN requester_id TEXT NOT NULL DEFAULT ''");
    // Wrong PINs count across the shop's terminals, no longer at each one alone.
    database_.execute(R"sql(
        DROP INDEX IF EXISTS till_pin_failures_by_approver;
        CREATE INDEX IF NOT EXISTS till_pin_failures_for_approver
            ON till_pin_failures (tenant_id, approver_id, failed_at);
        CREATE INDEX IF NOT EXISTS till_pin_failures_by_requester
            ON till_pin_failures (tenant_id, requester_id, failed_at);
    )sql");
}

std::string ApprovalStore::grant(const Approval& approval)
{
    // The id is random rather than a sequence, so one approval's id does not lead to the next.
    const std::string id = "apr-" + randomHex(16);
    auto guard = database_.lock();
    // used_for is left out and so starts as NULL, which means unused; the `used` field of the
    // approval passed in is ignored.
    auto insert = database_.prepare("INSERT INTO till_approvals (tenant_id, id, action, requested_by, approved_by, "
                                    "amount, granted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.bind(1, approval.tenantId)
        .bind(2, id)
        .bind(3, approval.action)
        .bind(4, approval.requestedBy)
        .bind(5, approval.approvedBy)
        .bind(6, approval.amount)
        .bind(7, utcTimestampNow());
    insert.step();
    return id;
}

std::optional<ApprovalStore::Approval> ApprovalStore::find(const std::string& tenantId, const std::string& id)
{
    auto guard = database_.lock();
    // The last column is 1 or 0, not the stored text: the caller learns that the approval was
    // spent but not on what. An id from another shop gives no row.
    auto select = database_.prepare("SELECT action, requested_by, approved_by, amount, used_for IS NOT NULL "
                                    "FROM till_approvals WHERE tenant_id = ?1 AND id = ?2");
    select.bind(1, tenantId).bind(2, id);
    if (!select.step())
        return std::nullopt;
    return Approval {tenantId, select.text(0), select.text(1), select.text(2), select.integer(3),
        select.integer(4) != 0};
}

bool ApprovalStore::use(const std::string& tenantId, const std::string& id, const std::string& usedFor)
{
    auto guard = database_.lock();
    // Check and change are one statement, so of two calls with the same id only the first finds
    // used_for NULL and answers true. An earlier find() showing it unused is no guarantee; the
    // result of this call decides. An unknown id or another shop's also answers false.
    auto update = database_.prepare("UPDATE till_approvals SET used_for = ?3 "
                                    "WHERE tenant_id = ?1 AND id = ?2 AND used_for IS NULL RETURNING id");
    update.bind(1, tenantId).bind(2, id).bind(3, usedFor);
    return update.step();
}

void ApprovalStore::addPinFailure(const PinFailure& failure)
{
    auto guard = database_.lock();
    auto insert = database_.prepare("INSERT INTO till_pin_failures (tenant_id, approver_id, requester_id, "
                                    "terminal_id, failed_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    // The time is kept as whole epoch seconds, unlike the text in granted_at, so that a window can
    // be subtracted from it.
    insert.bind(1, failure.tenantId)
        .bind(2, failure.approverId)
        .bind(3, failure.requesterId)
        .bind(4, failure.terminalId)
        .bind(5, epochSecondsNow());
    insert.step();
}

ApprovalStore::PinFailures ApprovalStore::recentPinFailures(const std::string& tenantId,
    const std::string& approverId, const std::string& requesterId, std::chrono::seconds window)
{
    auto guard = database_.lock();
    // Two separate counts, so a wrong PIN that matches both the approver and the requester adds
    // one to each. The cutoff is inclusive: at second 1000 with a window of 300, a failure at 700
    // still counts.
    auto select = database_.prepare(
        "SELECT (SELECT COUNT(*) FROM till_pin_failures WHERE tenant_id = ?1 AND approver_id = ?2 "
        "AND failed_at >= ?4), (SELECT COUNT(*) FROM till_pin_failures WHERE tenant_id = ?1 AND requester_id = ?3 "
        "AND failed_at >= ?4)");
    select.bind(1, tenantId).bind(2, approverId).bind(3, requesterId).bind(4, epochSecondsNow() - window.count());
    // A SELECT of two counts gives one row even when nothing matches, with zeros, so the result of
    // step() needs no check.
    select.step();
    return {select.integer(0), select.integer(1)};
}

void ApprovalStore::clear()
{
    auto guard = database_.lock();
    // This empties both tables for all shops, not for one.
    database_.execute("DELETE FROM till_approvals; DELETE FROM till_pin_failures;");
}

} // namespace shop_backend
