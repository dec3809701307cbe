/*
 * Builds the JSON envelopes for results and errors, with the 400 shortcuts passing through
 * failure(), and tells which answers a client may retry.
 */
#include "answer.h"

namespace shop_backend {

Answer Answer::success(int status, nlohmann::ordered_json data)
{
    return {status, {{"success", true}, {"data", std::move(data)}}};
}

Answer Answer::failure(int status, std::string_view code, std::string_view message)
{
    return {status, {{"success", false}, {"message", message}, {"code", code}}};
}

Answer Answer::dropped()
{
    return {0, nullptr, true};
}

Answer Answer::badRequest(std::string_view message)
{
    return failure(400, "BAD_REQUEST", message);
}

Answer Answer::notAnObject()
{
    return badRequest("The body must be a JSON object");
}

bool Answer::isTransient() const
{
    // A dropped answer has status 0, which passes none of the status tests, so the flag is tested
    // too.
    return drop || status == 408 || status == 429 || status >= 500;
}

} // namespace shop_backend
