#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <nlohmann/json.hpp>

// What came back for one request. A connection closed without an answer has status 0
// and a network error.
struct HttpReply {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // The value of a header, found without regard to case; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }

    // The body as JSON; a discarded value when it is not JSON.
    [[nodiscard]] nlohmann::ordered_json json() const
    {
        return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    }
};

// The backend's own code of a refused request ({"code"}); empty when it has none.
inline QString codeOf(const HttpReply& reply)
{
    return QString::fromStdString(reply.json().value("code", std::string()));
}
