#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace shop_backend {

// How many wrong passwords the staff login takes before it stops checking them: so many
// for one account, and so many more from one address, within a window of time. Past
// either, a try is refused until the oldest failure of the window has aged out, so that
// guessing runs at a few tries an hour whatever the account, address or state. A try
// counts as failed from its start, so that tries sent together cannot pass the limit.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::size_t perAccount;
        std::size_t perAddress;
        Clock::duration window;
    };

    explicit LoginThrottle(Limits limits);

    // Zero when a try for `account` from `address` may go ahead, and it then counts as
    // failed until succeeded(); else how long it must still wait.
    [[nodiscard]] Clock::duration begin(const std::string& account, const std::string& address);
    // A right password ends the account's count and takes its try off the address's.
    void succeeded(const std::string& account, const std::string& address);
    void clear();

private:
    using Tries = std::deque<Clock::time_point>;

    [[nodiscard]] Clock::duration waitOf(std::map<std::string, Tries>& counts, const std::string& key,
        std::size_t most, Clock::time_point now) const;

    const Limits limits_;
    std::mutex mutex_;
    std::map<std::string, Tries> accounts_;
    std::map<std::string, Tries> addresses_;
};

} // namespace shop_backend
