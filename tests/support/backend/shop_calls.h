#pragma once

#include "backend_paths.h"
#include "backend_process.h"
#include "http_test_client.h"

#include <nlohmann/json.hpp>

// The fixture of the tests of the backend's routes: a running backend (with the demo
// shop when asked) and an owner in each of two more shops, calling it with their
// tokens. Made once per test program, in initTestCase; the backend is reset before each
// test.
struct ShopCalls {
    using Json = nlohmann::ordered_json;

    explicit ShopCalls(const QStringList& arguments = {});

    BackendProcess backend;
    HttpTestClient client;
    QString ownToken = backend.createToken("alice", "shop-a", "owner");
    QString otherToken = backend.createToken("bob", "shop-b", "owner");
    QString demoToken;

    static HttpTestClient::Headers headers(const QString& token);

    // `path` already percent-encoded where needed, with its query.
    HttpReply callAs(const QString& token, const QByteArray& method, const QString& path, const Json& body = nullptr);
    // The same as the owner of shop-a.
    HttpReply call(const QByteArray& method, const QString& path, const Json& body = nullptr);
    // A multipart form POST of `path`: each text field, then `file` as the part "file".
    HttpReply upload(const QString& token, const QString& path, const QList<std::pair<QByteArray, QByteArray>>& fields,
        const QByteArray& file);

    // The id of a document the call made (201).
    QString created(const QString& token, const QString& path, const Json& body);

    // The "name" of each record of a list answer, in its order.
    static QStringList namesOf(const Json& records);
};
