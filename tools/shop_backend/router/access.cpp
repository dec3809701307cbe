/*
 * Describes who may call a route as a value made of a kind, a bit mask of roles and a list of
 * staff grants. Static functions make the basic rules, and the orStaff methods return widened
 * copies, so they can be chained. The rule only answers questions; checking a token or a staff
 * record is left to its user.
 */
#include "access.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace shop_backend {

namespace {

constexpr unsigned bitOf(Role role)
{
    // Owner is 1, Admin 2 and Staff 4, so managers() holds 3 and everyRole 7.
    return 1U << static_cast<unsigned>(role);
}

// A new Role must be added here as well, or signedIn() would not allow it.
constexpr unsigned everyRole = bitOf(Role::Owner) | bitOf(Role::Admin) | bitOf(Role::Staff);

} // namespace

std::optional<Role> roleNamed(std::string_view accountType)
{
    // The match is exact, including case: "Owner" gives nothing.
    if (accountType == "owner")
        return Role::Owner;
    if (accountType == "admin")
        return Role::Admin;
    if (accountType == "staff")
        return Role::Staff;
    return std::nullopt;
}

Access::Access(Kind kind, unsigned roles)
    : kind_(kind)
    , roles_(roles)
{
}

Access Access::open()
{
    return {Kind::Open, everyRole};
}

Access Access::roles(std::initializer_list<Role> roles)
{
    // An empty list leaves 0, which allows no role.
    unsigned bits = 0;
    for (const Role role : roles)
        bits |= bitOf(role);
    return {Kind::SignedIn, bits};
}

Access Access::signedIn()
{
    return {Kind::SignedIn, everyRole};
}

Access Access::managers()
{
    return roles({Role::Owner, Role::Admin});
}

Access Access::testControl()
{
    return {Kind::TestControl, everyRole};
}

Access::Kind Access::kind() const
{
    return kind_;
}

bool Access::allows(Role role) const
{
    return (roles_ & bitOf(role)) != 0;
}

Access Access::anyRole() const
{
    // The grants are left behind, as they add nothing once every role is allowed.
    return {kind_, everyRole};
}

Access Access::orStaffWithPage(std::string pageKey) const
{
    return orStaffWith({StaffGrant::Kind::Page, std::move(pageKey)});
}

Access Access::orStaffWithPageInPart(std::string pageKey) const
{
    return orStaffWith({StaffGrant::Kind::Page, std::move(pageKey), true});
}

Access Access::orStaffWithPolicy(std::string flag) const
{
    return orStaffWith({StaffGrant::Kind::PolicyFlag, std::move(flag)});
}

Access Access::orStaffWith(StaffGrant grant) const
{
    Access widened = *this;
    // The role mask stays the same, so allows(Role::Staff) remains false for managers() with a
    // grant; the grants have to be checked separately.
    widened.staffGrants_.push_back(std::move(grant));
    return widened;
}

std::vector<StaffGrant> Access::staffGrants(bool inPart) const
{
    std::vector<StaffGrant> grants;
    std::ranges::copy_if(staffGrants_, std::back_inserter(grants),
        [inPart](const StaffGrant& grant) { return grant.inPart == inPart; });
    return grants;
}

} // namespace shop_backend
