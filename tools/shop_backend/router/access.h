#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// The account types of a shop, as tokens carry them.
enum class Role { Owner, Admin, Staff };

// "owner", "admin" or "staff"; nothing for any other text.
[[nodiscard]] std::optional<Role> roleNamed(std::string_view accountType);

// What a staff member must hold, at the time of the request, to call a route that their
// role alone does not open: a sidebar page of their user record, or a flag of their till
// policy. A grant may open a route only in part: its handler then gives such a caller
// less, or takes less from them (RouteCall::partly).
struct StaffGrant {
    enum class Kind { Page, PolicyFlag };

    Kind kind;
    std::string name;
    bool inPart = false;

    bool operator==(const StaffGrant&) const = default;
};

// Who may call a route.
class Access {
public:
    enum class Kind {
        Open, // anyone, without a token: the staff login and the emulators
        SignedIn, // a valid bearer token of one of the roles
        TestControl, // the test control, only from loopback
    };

    [[nodiscard]] static Access open();
    [[nodiscard]] static Access roles(std::initializer_list<Role> roles);
    // Every role.
    [[nodiscard]] static Access signedIn();
    // Owner and admin.
    [[nodiscard]] static Access managers();
    [[nodiscard]] static Access testControl();

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool allows(Role role) const;
    // The same kind of access, open to every role.
    [[nodiscard]] Access anyRole() const;

    // Also staff whose record grants the sidebar page; chained, staff holding any of the
    // grants.
    [[nodiscard]] Access orStaffWithPage(std::string pageKey) const;
    // Also staff whose record grants the page, to the part of the route that the route
    // keeps for them.
    [[nodiscard]] Access orStaffWithPageInPart(std::string pageKey) const;
    // Also staff whose till policy has the flag on.
    [[nodiscard]] Access orStaffWithPolicy(std::string flag) const;
    // What lets in staff that their role does not, to the whole route or (`inPart`) to a
    // part of it; empty when their role decides alone.
    [[nodiscard]] std::vector<StaffGrant> staffGrants(bool inPart) const;

private:
    Access(Kind kind, unsigned roles);
    [[nodiscard]] Access orStaffWith(StaffGrant grant) const;

    Kind kind_;
    unsigned roles_; // one bit per Role
    std::vector<StaffGrant> staffGrants_;
};

} // namespace shop_backend
