#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace shop_backend {

// The account types of a shop, as tokens carry them.
enum class Role { Owner, Admin, Staff };

// "owner", "admin" or "staff"; nothing for any other text.
[[nodiscard]] std::optional<Role> roleNamed(std::string_view accountType);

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
    [[nodiscard]] static Access testControl();

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool allows(Role role) const;
    // The same kind of access, open to every role.
    [[nodiscard]] Access anyRole() const;

private:
    Access(Kind kind, unsigned roles);

    Kind kind_;
    unsigned roles_; // one bit per Role
};

} // namespace shop_backend
