#pragma once

#include <string>

#include <QString>

#include <nlohmann/json.hpp>

// A large read's answer as the REST client keeps it: the order form's 10,000 lens lines
// come to about 6 MB.
namespace large_answer {

inline const QString kKey = QStringLiteral("http://127.0.0.1:8080/api/inventory/lens_{\"user_id\":\"shop-1\"}");

inline nlohmann::ordered_json body(char fill) {
  return {{"data", std::string(6'000'000, fill)}};
}

}  // namespace large_answer
