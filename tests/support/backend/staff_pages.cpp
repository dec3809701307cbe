/*
 * Posts a staff record whose subscription permissions map each page to true, and updates the
 * existing user with a PUT when the POST answers 409.
 */
#include "staff_pages.h"

#include "backend_process.h"

#include <QTest>

#include <nlohmann/json.hpp>

void grantStaffPages(BackendProcess& backend, const QString& ownerToken, const QString& staffId,
    const QStringList& pages)
{
    // Made an object up front so that an empty page list is sent as {} and not as null.
    nlohmann::ordered_json permissions = nlohmann::ordered_json::object();
    for (const QString& page : pages)
        permissions[page.toStdString()] = true;
    const nlohmann::ordered_json record {{"id", staffId.toStdString()}, {"accountType", "staff"},
        {"subscription", {{"permissions", permissions}}}};
    const HttpTestClient::Headers headers {
        {"Authorization", "Bearer " + ownerToken.toUtf8()}, {"Content-Type", "application/json"}};
    HttpTestClient client;
    HttpReply reply = client.send("POST", backend.url(QStringLiteral("/api/users")),
        QByteArray::fromStdString(record.dump()), headers);
    // A record made before is changed instead.
    if (reply.status == 409) {
        // Only the subscription is sent here; the id is already in the path.
        reply = client.send("PUT", backend.url(QStringLiteral("/api/users/") + staffId),
            QByteArray::fromStdString(nlohmann::ordered_json {{"subscription", record["subscription"]}}.dump()),
            headers);
    }
    // QVERIFY2 returns from this function only, so the calling test runs on after a failure.
    QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
}
