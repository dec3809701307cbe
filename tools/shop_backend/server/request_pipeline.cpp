/*
 * Takes a request through two entry points that repeat the same routing and admission: screen() on
 * the headers alone, and handle() once the body is there. From handle(), a signed-in caller's
 * write with a key goes through idempotent() to serve(), and the rest go to serve() directly.
 * There preempted() may answer first; else routed() runs the handler, for a write through
 * committed(). A refusal travels as a filled optional that ends the chain early. The claimed key
 * is passed down as a pointer, null without one, and the step that ends the request also ends the
 * claim.
 */
#include "request_pipeline.h"

#include "database_transaction.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "plugins/json_depth.h"
#include "loopback_address.h"
#include "request_limits.h"
#include "interruptible_delay.h"
#include "request_log.h"
#include "bearer_check.h"
#include "json_text_length.h"
#include "staff_rights.h"
#include "utf8_text.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>

namespace shop_backend {

namespace {

// The exception's text goes to the server's error stream only; the client gets a fixed 500 without
// it.
Answer internalError(const std::string& method, const std::string& path, const std::exception& error)
{
    std::cerr << "shop_backend: " << method << ' ' << path << " failed: " << error.what() << '\n';
    return Answer::failure(500, "INTERNAL_ERROR", "The server failed to handle the request");
}

// Compares the scheme without regard to case and returns what follows it: "BEARER abc" gives
// "abc". A missing header, another scheme or a bare "Bearer " gives an empty token, which
// sessionOf() takes as no caller.
std::string bearerToken(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    if (header.size() <= scheme.size()
        || !std::equal(scheme.begin(), scheme.end(), header.begin(),
            [](char expected, char actual) { return expected == std::tolower(static_cast<unsigned char>(actual)); }))
        return {};
    return header.substr(scheme.size());
}

// Decides which requests can claim a key and share a commit. DELETE counts here but not in
// sendsBody(), so it may come without a Content-Length.
bool isWrite(const std::string& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// Needs injection.status to be set, which preempted() checks. A raw body wins over a JSON body;
// with neither, the status picks the default: 404 gives success false, 204 gives success true.
Answer injected(const InjectionRules::Injection& injection)
{
    if (injection.rawBody)
        return {*injection.status, nullptr, false, injection.rawBody};
    if (!injection.body.is_null())
        return {*injection.status, injection.body};
    const bool succeeded = *injection.status < 400;
    return {*injection.status, {{"success", succeeded}, {"message", "Injected response"}}};
}

bool sendsBody(const std::string& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH";
}

// Text that the request hands to routes and that is no UTF-8: no answer or record can hold it.
std::optional<Answer> undecodable(const httplib::Request& request, const Router::Match& match)
{
    bool decodable = isUtf8(request.path);
    for (const auto& [name, value] : request.params)
        decodable = decodable && isUtf8(name) && isUtf8(value);
    for (const char* header : {"X-Terminal-Id", "Idempotency-Key"})
        decodable = decodable && isUtf8(request.get_header_value(header));
    if (decodable)
        return std::nullopt;
    return match.group->refuse(Refusal::BadRequest, "The path, the query and the headers must be UTF-8 text");
}

bool isForm(const httplib::Request& request)
{
    return request.get_header_value("Content-Type").starts_with("multipart/form-data");
}

// The test control takes whatever a test sets up, such as a large answer to give.
std::size_t mostBodyBytes(const httplib::Request& request, const Router::Match& match)
{
    return isForm(request) || match.access.kind() == Access::Kind::TestControl ? maxFormBodyBytes : maxJsonBodyBytes;
}

// A body the server will not take in whole: one without a length would be read until
// the client closes the connection.
std::optional<Answer> bodyRefusal(const httplib::Request& request, const Router::Match& match)
{
    // Transfer-Encoding is refused whatever the method, even beside a Content-Length; a missing
    // length only for POST, PUT and PATCH, so a plain GET passes.
    if (request.has_header("Transfer-Encoding") || (sendsBody(request.method) && !request.has_header("Content-Length")))
        return match.group->refuse(Refusal::LengthRequired, "A body needs a Content-Length");
    const std::string length = request.get_header_value("Content-Length");
    std::uint64_t bytes = 0;
    const auto parsed = std::from_chars(length.data(), length.data() + length.size(), bytes);
    const std::size_t most = mostBodyBytes(request, match);
    if (parsed.ec == std::errc {} && bytes > most)
        return match.group->refuse(Refusal::PayloadTooLarge, "A body may have at most " + std::to_string(most) + " bytes");
    return std::nullopt;
}

// A JSON body that nests too deep or holds too long a text, found before any lock is taken.
std::optional<Answer> bodyContentRefusal(const httplib::Request& request, const Router::Match& match)
{
    // The depth comes first, and for forms and the test control too, so the parse below never
    // builds a tree from a deeper body.
    if (plugins::nestsDeeperThan(request.body))
        return match.group->refuse(Refusal::BadRequest,
            "The body nests JSON deeper than " + std::to_string(plugins::kMaxJsonDepth) + " levels");
    if (isForm(request) || match.access.kind() == Access::Kind::TestControl)
        return std::nullopt;
    // With exceptions off, a body that is not JSON yields a discarded value instead of throwing,
    // so it does not become a 500 here.
    const auto json = nlohmann::ordered_json::parse(request.body, nullptr, false);
    if (holdsTextLongerThan(json, maxTextLength))
        return match.group->refuse(Refusal::BadRequest,
            "A text in the body has more than " + std::to_string(maxTextLength) + " characters");
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& methods)
{
    std::string text;
    for (const std::string& method : methods)
        text += (text.empty() ? "" : ", ") + method;
    return text;
}

Answer unrouted(const RouteCall& call, const Router::Match& match)
{
    if (match.allowedMethods.empty())
        return match.group->refuse(Refusal::NotFound, "No route for " + call.method + ' ' + call.path);
    Answer answer
        = match.group->refuse(Refusal::MethodNotAllowed, call.method + " is not allowed on " + call.path);
    answer.headers.emplace_back("Allow", joined(match.allowedMethods));
    return answer;
}

// Ends the claim of a write's key once the write's transaction has ended, committed or
// not: until then the claim answers for the key.
class KeyClaimEnd {
public:
    KeyClaimEnd(IdempotencyStore& store, const IdempotencyStore::KeyUse* key)
        : store_(store)
        , key_(key)
    {
    }
    // Runs on an exception too, so a commit that throws does not leave the key in progress.
    ~KeyClaimEnd()
    {
        if (key_)
            store_.release(*key_);
    }
    KeyClaimEnd(const KeyClaimEnd&) = delete;
    KeyClaimEnd& operator=(const KeyClaimEnd&) = delete;

private:
    IdempotencyStore& store_;
    // Not owned: it points at the KeyUse on the stack of idempotent(), which outlives this object.
    // Null for a write without a claimed key, and then nothing is released.
    const IdempotencyStore::KeyUse* key_;
};

} // namespace

// Copying Parts copies only references and a pointer, so the objects behind them must outlive the
// pipeline; Backend declares them before it.
RequestPipeline::RequestPipeline(const Parts& parts)
    : parts_(parts)
    , commits_(parts.database)
{
}

std::optional<Answer> RequestPipeline::screen(const httplib::Request& request)
{
    try {
        const Router::Match match = parts_.router.match(request.method, request.path);
        std::optional<Session> caller;
        bool partly = false;
        auto refusal = undecodable(request, match);
        if (!refusal)
            refusal = admit(request, match, caller, partly);
        if (!refusal)
            refusal = bodyRefusal(request, match);
        // A request that passes is recorded by handle(), with its body.
        if (refusal)
            record(request, match);
        return refusal;
    } catch (const std::exception& error) {
        return internalError(request.method, request.path, error);
    }
}

Answer RequestPipeline::handle(const httplib::Request& request)
{
    try {
        const Router::Match match = parts_.router.match(request.method, request.path);
        // Before the checks, so that a request refused below is in the log as well.
        record(request, match);
        if (auto refusal = undecodable(request, match))
            return std::move(*refusal);
        std::optional<Session> caller;
        bool partly = false;
        if (auto refusal = admit(request, match, caller, partly))
            return std::move(*refusal);
        if (auto refusal = bodyContentRefusal(request, match))
            return std::move(*refusal);
        RouteCall::FormParts form;
        for (const auto& [name, part] : request.files)
            form.emplace(name, RouteCall::FormPart {part.content, part.filename, part.content_type});
        const RouteCall call {request.method, request.path, request.body, request.params, match.parameters,
            std::move(caller), std::move(form), request.get_header_value("X-Terminal-Id"), request.remote_addr, partly};
        const std::string key = request.get_header_value("Idempotency-Key");
        // Without a session there is no shop to claim the key for, so the key of a request without
        // a known caller is ignored, as is that of a read.
        if (call.session && isWrite(call.method) && !key.empty())
            return idempotent(key, call, match);
        return serve(call, match);
    } catch (const std::exception& error) {
        return internalError(request.method, request.path, error);
    }
}

void RequestPipeline::record(const httplib::Request& request, const Router::Match& match)
{
    if (parts_.requests && match.access.kind() != Access::Kind::TestControl)
        parts_.requests->record(request);
}

// `caller` can be set even when the result is a refusal (a known caller without the right), and
// `partly` turns true only when staffGrants(true) is what let a staff caller in.
std::optional<Answer> RequestPipeline::admit(const httplib::Request& request, const Router::Match& match,
    std::optional<Session>& caller, bool& partly) const
{
    if (match.access.kind() == Access::Kind::TestControl && !isLoopbackAddress(request.remote_addr))
        return match.group->refuse(Refusal::Forbidden, "The test control answers only on this machine");
    if (match.access.kind() == Access::Kind::TestControl)
        return std::nullopt;
    caller = parts_.bearers.sessionOf(bearerToken(request));
    if (match.access.kind() == Access::Kind::Open)
        return std::nullopt;
    if (!caller)
        return match.group->refuse(Refusal::Unauthorized, "Unauthorized");
    const auto role = roleNamed(caller->accountType);
    // A type that roleNamed() does not know gives no role and ends in the 403 below. For staff, a
    // grant can stand in for the access the role itself lacks.
    bool admitted = role
        && (match.access.allows(*role)
            || (*role == Role::Staff && parts_.staffRights.holdsAny(*caller, match.access.staffGrants(false))));
    if (!admitted && role == Role::Staff) {
        admitted = parts_.staffRights.holdsAny(*caller, match.access.staffGrants(true));
        partly = admitted;
    }
    if (!admitted)
        return match.group->refuse(Refusal::Forbidden,
            "An account of type " + caller->accountType + " may not " + request.method + ' ' + request.path);
    return std::nullopt;
}

Answer RequestPipeline::idempotent(const std::string& key, const RouteCall& call, const Router::Match& match)
{
    // Holds what must match for a replay: caller, method, path and body beside the key. It has to
    // live until serve() returns, since the steps below work with a pointer to it.
    const IdempotencyStore::KeyUse use {call.caller().tenantId, key, call.caller().userId, call.method, call.path,
        call.body};
    auto claim = parts_.idempotency.claim(use);
    switch (claim.outcome) {
    case IdempotencyStore::Outcome::OtherRequest:
        return Answer::failure(422, "IDEMPOTENCY_KEY_REUSED",
            "This Idempotency-Key came first with another request (caller, method, path or body); "
            "a new request needs a new key");
    case IdempotencyStore::Outcome::InProgress:
        return Answer::failure(409, "IDEMPOTENCY_IN_PROGRESS",
            "A request with this Idempotency-Key is still being processed");
    case IdempotencyStore::Outcome::Replay:
        return claim.answer;
    case IdempotencyStore::Outcome::Claimed:
        break;
    }
    return serve(call, match, &use);
}

Answer RequestPipeline::serve(const RouteCall& call, const Router::Match& match, const IdempotencyStore::KeyUse* key)
{
    const auto injection = match.access.kind() == Access::Kind::TestControl
        ? std::nullopt
        : parts_.injections.take(call.method, call.path);
    // Before any lock: an injected delay must not hold up the other requests.
    if (auto early = preempted(call, match, injection)) {
        // routed() is not reached on this path, so its KeyClaimEnd cannot end the claim; an
        // injected or missing-route answer has to be settled here.
        if (key)
            parts_.idempotency.settle(*key, *early);
        return std::move(*early);
    }
    // Once this returns, a write has committed or rolled back and its claim has ended, so the hold
    // below delays neither.
    Answer answer = routed(call, match, key);
    // Done, and its caller not told yet; a reset that ends the hold drops the answer.
    if (injection && injection->answerHold.count() > 0 && !parts_.delay.wait(injection->answerHold))
        return Answer::dropped();
    return answer;
}

Answer RequestPipeline::routed(const RouteCall& call, const Router::Match& match, const IdempotencyStore::KeyUse* key)
{
    // A read runs outside the shared commit. Its key is null, since handle() claims keys for
    // writes only.
    if (!isWrite(call.method))
        return answered(call, *match.route);
    // Declared before the work, so it is destroyed after committed() has returned and the claim
    // covers the whole commit.
    const KeyClaimEnd claimEnd {parts_.idempotency, key};
    if (match.route->commit == Route::Commit::Whole)
        return committed(key, [&] { return answered(call, *match.route); });
    // A copy, because the call is const and needs its commit function set. That function refers to
    // `kept` and `key` in this frame, so the handler may call it only while it runs.
    RouteCall partCall = call;
    bool kept = false;
    partCall.commit = [&](const std::function<Answer()>& write) {
        // Set before the write, so once the route has used its commit, what is stored for the key
        // is left to committed(), even after a rollback.
        kept = true;
        return committed(key, write);
    };
    Answer answer = answered(partCall, *match.route);
    // An answer given before any change, such as a refusal, is kept for its key all the same.
    if (key && !kept)
        parts_.idempotency.record(*key, answer);
    return answer;
}

Answer RequestPipeline::committed(const IdempotencyStore::KeyUse* key, const std::function<Answer()>& write)
{
    // The write and the answer kept for its key commit together, so that a crash leaves
    // both or neither: a replay never does a committed write again.
    Answer answer;
    // The callback fills `answer` in this frame, so it must have run before run() returns. An
    // exception from run() itself passes through routed(), which releases the key, and becomes the
    // 500 of handle().
    commits_.run([&](DatabaseTransaction& transaction) {
        answer = write();
        // Nothing of a write that failed half-way stays; its key is released for the retry.
        if (answer.isTransient()) {
            transaction.rollback();
            return;
        }
        if (key)
            parts_.idempotency.record(*key, answer);
        transaction.commit();
    });
    return answer;
}

// The injected fault is looked at before the route, so one with a status also answers for a path
// that has no route. One with only a delay waits and then lets the request go on.
std::optional<Answer> RequestPipeline::preempted(const RouteCall& call, const Router::Match& match,
    const std::optional<InjectionRules::Injection>& injection)
{
    if (injection) {
        // A request a reset overtook would otherwise write into the next test's shop.
        if (!parts_.delay.wait(injection->delay) || injection->drop)
            return Answer::dropped();
        if (injection->status)
            return injected(*injection);
    }
    // Past this check match.route is set, which routed() relies on when it dereferences it.
    if (!match.route)
        return unrouted(call, match);
    return std::nullopt;
}

// Inside a commit this catches the handler's exception before it can reach the commit that other
// writes share.
Answer RequestPipeline::answered(const RouteCall& call, const Route& route)
{
    try {
        return route.handler(call);
    } catch (const std::exception& error) {
        // Answered, not thrown: a claimed idempotency key is then released, not left in progress.
        return internalError(call.method, call.path, error);
    }
}

} // namespace shop_backend
