/*
 * Turns a refusal into an HTTP status and a code text, and builds the backend's own failure answer
 * from the two. Both switches must cover the same refusals, so a new one needs a case in each.
 */
#include "refusal.h"

namespace shop_backend {

int statusOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::BadRequest:
        return 400;
    case Refusal::Unauthorized:
        return 401;
    case Refusal::Forbidden:
        return 403;
    case Refusal::NotFound:
        return 404;
    case Refusal::MethodNotAllowed:
        return 405;
    case Refusal::LengthRequired:
        return 411;
    case Refusal::PayloadTooLarge:
        return 413;
    }
    // Reached only by a value without a case. The switch has no default, which lets compilers warn
    // about a forgotten enumerator.
    return 400;
}

std::string_view codeOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::BadRequest:
        return "BAD_REQUEST";
    case Refusal::Unauthorized:
        return "UNAUTHORIZED";
    case Refusal::Forbidden:
        return "FORBIDDEN";
    case Refusal::NotFound:
        return "NOT_FOUND";
    case Refusal::MethodNotAllowed:
        return "METHOD_NOT_ALLOWED";
    case Refusal::LengthRequired:
        return "LENGTH_REQUIRED";
    case Refusal::PayloadTooLarge:
        return "PAYLOAD_TOO_LARGE";
    }
    // Matches the 400 that statusOf falls back to, so status and code still agree.
    return "BAD_REQUEST";
}

Answer backendRefusal(Refusal refusal, std::string_view message)
{
    return Answer::failure(statusOf(refusal), codeOf(refusal), message);
}

} // namespace shop_backend
