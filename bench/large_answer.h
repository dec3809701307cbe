#pragma once

#include <string>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// A large read's answer as the REST client keeps it: the order form's 10,000 lens lines
// come to about 6 MB.
namespace large_answer {

inline const QString kKey = QStringLiteral("http://127.0.0.1:8080/api/inventory/lens_{\"user_id\":\"shop-1\"}");

// The answer's bytes as the backend sends them.
inline QByteArray body(char fill) {
  return QByteArray::fromStdString(nlohmann::ordered_json{{"data", std::string(6'000'000, fill)}}.dump());
}

}  // namespace large_answer
