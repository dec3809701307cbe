/*
 * Decides whether a write to a user record is refused, from the caller's session and the JSON
 * alone. A check returns the text of the refusal, or nothing when the write may go on. No state is
 * kept and no store is read, so whoever asks must pass in the record as it stands, and must ask
 * before writing. The conditions run in order and the first that matches supplies the reason.
 */
#include "user_record_rules.h"

#include <array>
#include <algorithm>

namespace shop_backend {

namespace {

using Json = UserRecordRules::Json;

// Both spellings of a name are listed because a record may carry either. A new member that grants
// rights or ties an account to a shop belongs here, since refuseUpdate() lets staff change
// unlisted members of their own record.
constexpr std::array<std::string_view, 11> protectedMembers {"account_type", "accountType", "subscription",
    "permissions", "branch_id", "branchId", "parent_id", "parentId", "owner_id", "ownerId", "disabled"};

// The protected members that `changes` gives another value than `stored` has.
bool changesProtected(const Json& stored, const Json& changes)
{
    for (const auto& [member, value] : changes.items()) {
        // A member that the stored record lacks counts as changed, whatever its value: "disabled":
        // false sent to a record without "disabled" is a protected change.
        if (UserRecordRules::isProtected(member) && (!stored.contains(member) || stored.at(member) != value))
            return true;
    }
    return false;
}

bool makesAnOwner(const Json& changes)
{
    return UserRecordRules::accountTypeOf(changes) == "owner";
}

} // namespace

bool UserRecordRules::isProtected(std::string_view member)
{
    return std::find(protectedMembers.begin(), protectedMembers.end(), member) != protectedMembers.end();
}

std::string UserRecordRules::accountTypeOf(const Json& record)
{
    for (const char* name : {"account_type", "accountType"}) {
        const auto found = record.find(name);
        // A value that is not text is passed over, so {"account_type": 5, "accountType": "staff"}
        // gives "staff".
        if (found != record.end() && found->is_string())
            return found->get<std::string>();
    }
    return {};
}

std::optional<std::string> UserRecordRules::refuseCreate(const Session& caller, const Json& record)
{
    // A missing id reads as null, which equals no user id, so an owner's record without one is
    // refused too.
    if (makesAnOwner(record) && (caller.accountType != "owner" || record.value("id", Json()) != caller.userId))
        return "Only the owner registers an owner's record, and only their own";
    return std::nullopt;
}

std::optional<std::string> UserRecordRules::refuseUpdate(const Session& caller, const Json& stored,
    const Json& changes)
{
    const bool own = stored.value("id", Json()) == caller.userId;
    if (caller.accountType == "staff" && !own)
        return "Staff may change their own record only";
    // Leaving here lets a client send back a whole record in which just a name or another open
    // member differs.
    if (!changesProtected(stored, changes))
        return std::nullopt;
    if (caller.accountType == "staff")
        return "Staff may not change their account type, permissions or shop";
    if (accountTypeOf(stored) == "owner" && caller.accountType != "owner")
        return "Only the owner changes the account type, permissions or shop of the owner's record";
    // This also keeps an owner from giving the type owner to somebody else's record.
    if (makesAnOwner(changes) && !(own && caller.accountType == "owner"))
        return "Only the owner's own record has the account type owner";
    return std::nullopt;
}

std::optional<std::string> UserRecordRules::refuseLoginUpdate(const Json& stored, const Json& changes)
{
    if (changes.contains("password"))
        return "A login's password changes at its own path";
    for (const char* member : {"email", "account_type", "accountType", "branch_id", "branchId", "parent_id",
             "parentId", "owner_id", "ownerId"}) {
        const auto changed = changes.find(member);
        // A member absent from the stored record reads as null here, so sending null for it is no
        // change, while changesProtected() would count it as one.
        if (changed != changes.end() && stored.value(member, Json()) != *changed)
            return "A login keeps its shop, e-mail and account type";
    }
    return std::nullopt;
}

} // namespace shop_backend
