#include "request_pipeline.h"

#include "document_routes.h"
#include "firebase_auth_emulator.h"
#include "firestore_emulator.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "interruptible_delay.h"
#include "login_route.h"
#include "request_log.h"
#include "terminal_routes.h"
#include "test_control.h"
#include "token_store.h"
#include "user_routes.h"
#include "whatsapp_routes.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

namespace shop_backend {

namespace {

constexpr std::string_view testPrefix = "/__test/";
constexpr std::string_view apiPrefix = "/api/";

Answer notFound(const std::string& method, const std::string& path)
{
    return Answer::failure(404, "NOT_FOUND", "No route for " + method + " " + path);
}

Answer internalError(const std::string& method, const std::string& path, const std::exception& error)
{
    std::cerr << "shop_backend: " << method << ' ' << path << " failed: " << error.what() << '\n';
    return Answer::failure(500, "INTERNAL_ERROR", "The server failed to handle the request");
}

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

bool isWrite(const std::string& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

Answer injected(const InjectionRules::Injection& injection)
{
    if (injection.rawBody)
        return {*injection.status, nullptr, false, injection.rawBody};
    if (!injection.body.is_null())
        return {*injection.status, injection.body};
    const bool succeeded = *injection.status < 400;
    return {*injection.status, {{"success", succeeded}, {"message", "Injected response"}}};
}

} // namespace

RequestPipeline::RequestPipeline(const Parts& parts)
    : parts_(parts)
{
}

Answer RequestPipeline::handle(const httplib::Request& request)
{
    try {
        if (request.path.starts_with(testPrefix)) {
            if (!parts_.testControl)
                return notFound(request.method, request.path);
            if (auto answer = parts_.whatsapp.handleTestControl(request.method, request.path, request.body))
                return std::move(*answer);
            if (auto answer = parts_.firebaseAuth.handleTestControl(request.method, request.path, request.body))
                return std::move(*answer);
            return parts_.testControl->handle(request.method, request.path, request.body);
        }
        // Only with the test control: nothing else reads the log, and it would only grow.
        if (parts_.testControl)
            parts_.requests.record(request);
        if (auto answer = parts_.firebaseAuth.handle(request))
            return std::move(*answer);
        if (auto answer = parts_.firestore.handle(request))
            return std::move(*answer);
        if (request.path == LoginRoute::path)
            return handleLogin(request);
        if (request.path.starts_with(apiPrefix))
            return handleApi(request);
        return notFound(request.method, request.path);
    } catch (const std::exception& error) {
        return internalError(request.method, request.path, error);
    }
}

Answer RequestPipeline::handleLogin(const httplib::Request& request)
{
    if (auto fault = injectedFault(request.method, request.path))
        return std::move(*fault);
    return parts_.login.handle(request.method, request.body);
}

Answer RequestPipeline::handleApi(const httplib::Request& request)
{
    auto session = parts_.tokens.find(bearerToken(request));
    if (!session)
        return Answer::failure(401, "UNAUTHORIZED", "Unauthorized");
    const ApiRequest call {request.method, request.path, request.body, std::move(*session)};

    const std::string key = request.get_header_value("Idempotency-Key");
    if (key.empty() || !isWrite(call.method))
        return serve(call);

    auto claim = parts_.idempotency.claim(call.session.tenantId, key);
    switch (claim.outcome) {
    case IdempotencyStore::Outcome::InProgress:
        return Answer::failure(409, "IDEMPOTENCY_IN_PROGRESS",
            "A request with this Idempotency-Key is still being processed");
    case IdempotencyStore::Outcome::Replay:
        return claim.answer;
    case IdempotencyStore::Outcome::Claimed:
        break;
    }
    const Answer answer = serve(call);
    parts_.idempotency.settle(call.session.tenantId, key, answer);
    return answer;
}

Answer RequestPipeline::serve(const ApiRequest& request)
{
    try {
        if (auto fault = injectedFault(request.method, request.path))
            return std::move(*fault);
        if (auto answer = parts_.terminals.handle(request))
            return std::move(*answer);
        if (auto answer = parts_.users.handle(request))
            return std::move(*answer);
        if (auto answer = parts_.whatsapp.handle(request))
            return std::move(*answer);
        if (auto answer = parts_.documents.handle(request))
            return std::move(*answer);
        return notFound(request.method, request.path);
    } catch (const std::exception& error) {
        // Caught here so that a claimed idempotency key is released, not left in progress.
        return internalError(request.method, request.path, error);
    }
}

std::optional<Answer> RequestPipeline::injectedFault(const std::string& method, const std::string& path)
{
    const auto injection = parts_.injections.take(method, path);
    if (!injection)
        return std::nullopt;
    parts_.delay.wait(injection->delay);
    if (injection->drop)
        return Answer::dropped();
    if (injection->status)
        return injected(*injection);
    return std::nullopt;
}

} // namespace shop_backend
