#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// Faults that tests ask for: for a path (and optionally a method), answer a given
// status, wait before answering, drop the connection, or hold the route's own answer
// (its write done) before sending it. The first matching rule
// applies; a rule with "times" stops applying after that many requests.
class InjectionRules {
public:
    struct Injection {
        std::string path;
        std::string method; // upper case; empty matches every method
        std::optional<int> status;
        nlohmann::ordered_json body; // answer body for `status`; null when none was given
        std::optional<std::string> rawBody; // answer text for `status` that is not JSON
        std::chrono::milliseconds delay {0};
        std::chrono::milliseconds answerHold {0}; // after the route answered
        bool drop = false;
        std::optional<int> timesLeft; // none: unlimited
    };

    // Throws std::invalid_argument naming what is wrong with the rule.
    void add(const nlohmann::ordered_json& rule);
    // The rule for this request, counting it as used.
    [[nodiscard]] std::optional<Injection> take(const std::string& method, const std::string& path);
    void clear();

private:
    [[nodiscard]] static Injection parse(const nlohmann::ordered_json& rule);

    std::mutex mutex_;
    std::vector<Injection> rules_;
};

} // namespace shop_backend
