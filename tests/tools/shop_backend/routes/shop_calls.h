#pragma once

#include "backend_process.h"
#include "demo_seed.h"
#include "http_test_client.h"

#include <nlohmann/json.hpp>

// A running backend (with the demo shop when asked) and an owner in each of two more
// shops, calling it with their tokens.
struct ShopCalls {
    using Json = nlohmann::ordered_json;

    explicit ShopCalls(const QStringList& arguments = {})
        : backend(arguments)
    {
    }

    BackendProcess backend;
    HttpTestClient client;
    QString ownToken = backend.createToken("alice", "shop-a", "owner");
    QString otherToken = backend.createToken("bob", "shop-b", "owner");
    QString demoToken = backend.createToken(QString::fromLatin1(shop_backend::DemoSeed::ownerId),
        QString::fromLatin1(shop_backend::DemoSeed::tenantId), "owner");

    static HttpTestClient::Headers headers(const QString& token)
    {
        return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
    }

    // `path` already percent-encoded where needed, with its query.
    HttpReply callAs(const QString& token, const QByteArray& method, const QString& path, const Json& body = nullptr)
    {
        const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        return client.send(method, backend.url(path), payload, headers(token));
    }

    // A multipart form POST of `path`: each text field, then `file` as the part "file".
    HttpReply upload(const QString& token, const QString& path, const QList<std::pair<QByteArray, QByteArray>>& fields,
        const QByteArray& file)
    {
        const QByteArray boundary = "zzformboundary";
        QByteArray form;
        for (const auto& [name, value] : fields)
            form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"sheet.xlsx\"\r\n"
            + "Content-Type: application/octet-stream\r\n\r\n" + file + "\r\n--" + boundary + "--\r\n";
        return client.send("POST", backend.url(path), form,
            {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
    }

    // The id of a document the call made (201).
    QString created(const QString& token, const QString& path, const Json& body)
    {
        const Json answer = callAs(token, "POST", path, body).json();
        return QString::fromStdString(answer.value("data", Json::object()).value("_id", std::string()));
    }
};
