/*
 * Counts password tries in two maps, by account and by address, each entry a queue of start times
 * with the oldest first. begin() checks both queues and records the try in both under one lock, so
 * it must come before the password check; succeeded() then takes the try back. No timer runs: aged
 * times are dropped when their key is next asked about.
 */
#include "login_throttle.h"

#include <algorithm>

namespace shop_backend {

LoginThrottle::LoginThrottle(Limits limits)
    : limits_(limits)
{
}

LoginThrottle::Clock::duration LoginThrottle::begin(const std::string& account, const std::string& address)
{
    const auto now = Clock::now();
    std::scoped_lock lock(mutex_);
    const auto wait = std::max(waitOf(accounts_, account, limits_.perAccount, now),
        waitOf(addresses_, address, limits_.perAddress, now));
    if (wait > Clock::duration::zero())
        return wait;
    accounts_[account].push_back(now);
    addresses_[address].push_back(now);
    return Clock::duration::zero();
}

void LoginThrottle::succeeded(const std::string& account, const std::string& address)
{
    std::scoped_lock lock(mutex_);
    accounts_.erase(account);
    const auto tries = addresses_.find(address);
    // The newest time goes, perhaps that of another try still running, but the count drops by one
    // either way.
    if (tries != addresses_.end() && !tries->second.empty())
        tries->second.pop_back();
}

void LoginThrottle::clear()
{
    std::scoped_lock lock(mutex_);
    accounts_.clear();
    addresses_.clear();
}

LoginThrottle::Clock::duration LoginThrottle::waitOf(
    std::map<std::string, Tries>& counts, const std::string& key, std::size_t most, Clock::time_point now) const
{
    const auto found = counts.find(key);
    if (found == counts.end())
        return Clock::duration::zero();
    Tries& tries = found->second;
    while (!tries.empty() && now - tries.front() >= limits_.window)
        tries.pop_front();
    if (tries.empty()) {
        counts.erase(found);
        return Clock::duration::zero();
    }
    if (tries.size() < most)
        return Clock::duration::zero();
    // With a limit of 5 and 5 tries the index is 0: in a window of 60 minutes, an oldest try 50
    // minutes ago leaves 10 to wait.
    return tries[tries.size() - most] + limits_.window - now;
}

} // namespace shop_backend
