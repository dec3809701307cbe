#pragma once

#include "answer.h"
#include "commit_group.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "request_handler.h"
#include "router.h"

#include <functional>
#include <optional>
#include <string>

namespace shop_backend {

class Database;
class InterruptibleDelay;
class RequestLog;
class BearerCheck;

// The steps every request goes through, in order:
//   1. the router finds the route, or the methods the path allows, and who may call;
//   2. a request of anyone but the test control is recorded for tests to read back,
//      when there is a log;
//   3. a route that needs a token gets a known bearer token (the backend's own, or an
//      owner's Firebase ID token), which gives the caller and the shop, of a role the
//      route allows; so does a path under a group that needs one, such as an unknown /api/
//      path; an open route learns the caller when a valid token comes; the test control
//      answers loopback callers only;
//   4. a body that nests JSON deeper than plugins::kMaxJsonDepth, or holds a text longer
//      than maxTextLength, is refused before any lock is taken;
//   5. a write with an Idempotency-Key from a signed-in caller is claimed for that shop,
//      or answered from the claim (in progress, or the first answer again), or refused
//      with 422 when the key came first with another request;
//   6. an injected fault for the path applies (delay, then status or drop, or a hold of
//      the route's own answer after step 7), except on the test control's routes; a
//      request whose delay or hold a reset ended is dropped;
//   7. the route answers; without one, 405 (with Allow) when the path has other
//      methods, else 404. A write runs in one database transaction with the answer
//      kept for its key: a transient answer (Answer::isTransient) rolls it back and
//      releases the key, any other commits both. Writes that come together share one
//      commit (CommitGroup), and each is answered once that commit is done. A route that
//      commits in part (Route::Commit::Part) runs outside it, and only its changes inside.
// Steps 1 to 3 run once more on the headers alone, before the body is read (screen()):
// no body is read for a caller without a valid token, nor one too large. A path, query
// or header that is no UTF-8 text is refused first.
// Refusals take the shape of the path's group. Injected faults therefore happen while
// the key is claimed, like a slow or failing server would, and only to allowed callers.
class StaffRights;

class RequestPipeline final : public RequestHandler {
public:
    struct Parts {
        const Router& router;
        const BearerCheck& bearers;
        Database& database;
        IdempotencyStore& idempotency;
        InjectionRules& injections;
        InterruptibleDelay& delay;
        StaffRights& staffRights;
        RequestLog* requests; // null: nothing is recorded
    };

    explicit RequestPipeline(const Parts& parts);

    // Before the body: the steps 1 to 3, and a body that will not come in whole (over the
    // limit of its kind, or a POST, PUT or PATCH without a Content-Length) is refused.
    [[nodiscard]] std::optional<Answer> screen(const httplib::Request& request) override;
    [[nodiscard]] Answer handle(const httplib::Request& request) override;

private:
    void record(const httplib::Request& request, const Router::Match& match);
    // A refusal when the caller may not call; else the caller, for routes that need one,
    // and whether a grant let them in only in part.
    [[nodiscard]] std::optional<Answer> admit(const httplib::Request& request, const Router::Match& match,
        std::optional<Session>& caller, bool& partly) const;
    [[nodiscard]] Answer idempotent(const std::string& key, const RouteCall& call, const Router::Match& match);
    // `key`: the claimed key of the request, settled with its answer; null without one.
    [[nodiscard]] Answer serve(const RouteCall& call, const Router::Match& match,
        const IdempotencyStore::KeyUse* key = nullptr);
    // Runs `write` in the commit the writes share, with the answer kept for its key.
    [[nodiscard]] Answer committed(const IdempotencyStore::KeyUse* key, const std::function<Answer()>& write);
    // The route's answer, in the commit the writes share when it writes.
    [[nodiscard]] Answer routed(const RouteCall& call, const Router::Match& match,
        const IdempotencyStore::KeyUse* key);
    // After the delay of the request's injected fault, the answer it asks for, if any;
    // else the answer of a path without this method's route.
    [[nodiscard]] std::optional<Answer> preempted(const RouteCall& call, const Router::Match& match,
        const std::optional<InjectionRules::Injection>& injection);
    [[nodiscard]] static Answer answered(const RouteCall& call, const Route& route);

    Parts parts_;
    CommitGroup commits_;
};

} // namespace shop_backend
