/*
 * Keeps the list of fault rules and picks the one that applies to a request. add() has parse()
 * check the whole rule before it takes the lock, so a bad rule leaves the list as it was. take()
 * goes through the rules in the order added and uses up one of the match's times under the same
 * lock, so two requests at once cannot both get its last use.
 */
#include "injection_rules.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Both bounds are allowed values, and a number written as 5.0 is refused because it is not an
// integer in JSON terms. at() throws its own exception for a missing member, so callers check
// contains() first.
std::int64_t integerMember(const Json& rule, const char* name, std::int64_t min, std::int64_t max)
{
    const Json& value = rule.at(name);
    if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw std::invalid_argument(std::string("\"") + name + "\" must be a whole number from " + std::to_string(min)
            + " to " + std::to_string(max));
    return value.get<std::int64_t>();
}

} // namespace

void InjectionRules::add(const Json& rule)
{
    Injection injection = parse(rule);
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(injection));
}

std::optional<InjectionRules::Injection> InjectionRules::take(const std::string& method, const std::string& path)
{
    std::lock_guard lock(mutex_);
    const auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const Injection& candidate) {
        // Both comparisons are exact; parse() puts the rule's method in upper case, so the
        // request's must come that way too.
        return candidate.path == path && (candidate.method.empty() || candidate.method == method);
    });
    if (rule == rules_.end())
        return std::nullopt;
    // Copied before the count goes down and the rule may be erased. With "times" 2, the first call
    // returns a copy saying 2 and leaves 1; the second returns 1 and erases the rule.
    Injection found = *rule;
    if (rule->timesLeft && --*rule->timesLeft == 0)
        rules_.erase(rule);
    return found;
}

void InjectionRules::clear()
{
    std::lock_guard lock(mutex_);
    rules_.clear();
}

InjectionRules::Injection InjectionRules::parse(const Json& rule)
{
    if (!rule.is_object() || !rule.contains("path") || !rule["path"].is_string()
        || !rule["path"].get<std::string>().starts_with('/'))
        throw std::invalid_argument("a rule needs a \"path\" beginning with /");
    Injection injection;
    injection.path = rule["path"].get<std::string>();
    if (rule.contains("method")) {
        if (!rule["method"].is_string())
            throw std::invalid_argument("\"method\" must be text");
        injection.method = rule["method"].get<std::string>();
        std::transform(injection.method.begin(), injection.method.end(), injection.method.begin(),
            [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    if (rule.contains("status"))
        injection.status = static_cast<int>(integerMember(rule, "status", 100, 599));
    if (rule.contains("body"))
        injection.body = rule["body"];
    if (rule.contains("raw_body")) {
        if (!rule["raw_body"].is_string() || !rule.contains("status"))
            throw std::invalid_argument("\"raw_body\" must be text and come with a \"status\"");
        injection.rawBody = rule["raw_body"].get<std::string>();
    }
    if (rule.contains("delay_ms"))
        injection.delay = std::chrono::milliseconds(integerMember(rule, "delay_ms", 0, 600000));
    if (rule.contains("hold_answer_ms"))
        injection.answerHold = std::chrono::milliseconds(integerMember(rule, "hold_answer_ms", 0, 600000));
    if (rule.contains("drop")) {
        if (!rule["drop"].is_boolean())
            throw std::invalid_argument("\"drop\" must be true or false");
        injection.drop = rule["drop"].get<bool>();
    }
    // The minimum of 1 matters to take(), which erases a rule when its count reaches exactly 0;
    // one starting at 0 would go to -1 and stay.
    if (rule.contains("times"))
        injection.timesLeft = static_cast<int>(integerMember(rule, "times", 1, 1000000));
    // A delay of 0 counts as none, so a rule with just a path and "delay_ms" 0 is refused.
    if (!injection.status && !injection.drop && injection.delay.count() == 0 && injection.answerHold.count() == 0)
        throw std::invalid_argument("a rule needs \"status\", \"delay_ms\", \"hold_answer_ms\" or \"drop\"");
    if (injection.answerHold.count() > 0 && (injection.status || injection.drop))
        throw std::invalid_argument("\"hold_answer_ms\" holds the route's own answer: no \"status\" or \"drop\"");
    return injection;
}

} // namespace shop_backend
