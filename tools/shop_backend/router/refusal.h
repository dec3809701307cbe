#pragma once

#include "answer.h"

#include <functional>
#include <string_view>

namespace shop_backend {

// The refusals that the pipeline gives before a route's handler runs.
enum class Refusal {
    BadRequest, // 400 "BAD_REQUEST"
    Unauthorized, // 401 "UNAUTHORIZED"
    Forbidden, // 403 "FORBIDDEN"
    NotFound, // 404 "NOT_FOUND"
    MethodNotAllowed, // 405 "METHOD_NOT_ALLOWED"
    LengthRequired, // 411 "LENGTH_REQUIRED"
    PayloadTooLarge, // 413 "PAYLOAD_TOO_LARGE"
};

[[nodiscard]] int statusOf(Refusal refusal);
[[nodiscard]] std::string_view codeOf(Refusal refusal);

// How a family of paths words a refusal: the backend's own paths one way, each
// emulated service the way the real one does.
using RefusalShape = std::function<Answer(Refusal refusal, std::string_view message)>;

// {"success": false, "message": message, "code": codeOf(refusal)}
[[nodiscard]] Answer backendRefusal(Refusal refusal, std::string_view message);

} // namespace shop_backend
