#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The code of a refusal as each family of the backend's paths words it: the backend's
// own {"code"}, Firestore's {"error": {"status"}}, Firebase Authentication's
// {"error": {"message"}}.
inline std::string refusalCode(const nlohmann::ordered_json& answer)
{
    if (!answer.is_object())
        return {};
    if (!answer.contains("error"))
        return answer.value("code", std::string());
    const auto& error = answer["error"];
    return error.contains("status") ? error.value("status", std::string()) : error.value("message", std::string());
}
