/*
 * Wraps results and errors in one JSON envelope told apart by "success"; a dropped answer has
 * status 0 and a null body instead.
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

} // namespace shop_backend
