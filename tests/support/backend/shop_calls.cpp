/*
 * Calls a running backend with owners' bearer tokens and hands back its answers. call() and
 * created() go through callAs(), which sends JSON, while upload() builds a multipart body and
 * sends it itself. Both paths share the one client and resolve their path against the backend's
 * URL.
 */
#include "shop_calls.h"

#include "demo_seed.h"

#include <QTest>

ShopCalls::ShopCalls(const QStringList& arguments)
    : backend(arguments)
{
    // On failure QVERIFY returns from the constructor, leaving demoToken empty; the other two
    // tokens were already made by the member initialisers.
    QVERIFY(backend.isRunning());
    demoToken = backend.createToken(QString::fromLatin1(shop_backend::DemoSeed::ownerId),
        QString::fromLatin1(shop_backend::DemoSeed::tenantId), "owner");
}

HttpTestClient::Headers ShopCalls::headers(const QString& token)
{
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}

HttpReply ShopCalls::callAs(const QString& token, const QByteArray& method, const QString& path, const Json& body)
{
    // A null body sends no payload at all, whereas an empty object is still sent as the two bytes
    // {}.
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    return client.send(method, backend.url(path), payload, headers(token));
}

HttpReply ShopCalls::call(const QByteArray& method, const QString& path, const Json& body)
{
    return callAs(ownToken, method, path, body);
}

HttpReply ShopCalls::upload(const QString& token, const QString& path,
    const QList<std::pair<QByteArray, QByteArray>>& fields, const QByteArray& file)
{
    const QByteArray boundary = "zzformboundary";
    QByteArray form;
    for (const auto& [name, value] : fields)
        form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The file's bytes go in as they are, so neither they nor a field's value may contain the
    // boundary.
    form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"sheet.xlsx\"\r\n"
        + "Content-Type: application/octet-stream\r\n\r\n" + file + "\r\n--" + boundary + "--\r\n";
    return client.send("POST", backend.url(path), form,
        {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
}

QString ShopCalls::created(const QString& token, const QString& path, const Json& body)
{
    const Json answer = callAs(token, "POST", path, body).json();
    // The status is not checked: a refusal object without "data" gives an empty id.
    return QString::fromStdString(answer.value("data", Json::object()).value("_id", std::string()));
}

QStringList ShopCalls::namesOf(const Json& records)
{
    QStringList names;
    for (const Json& record : records)
        names.append(QString::fromStdString(record.value("name", std::string())));
    return names;
}
