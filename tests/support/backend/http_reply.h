#pragma once

#include <QByteArray>
#include <QNetworkReply>

#include <nlohmann/json.hpp>

// What came back for one request. A connection closed without an answer has status 0
// and a network error.
struct HttpReply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;

    // The body as JSON; a discarded value when it is not JSON.
    [[nodiscard]] nlohmann::ordered_json json() const
    {
        return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    }
};
