/*
 * Sends HTTP requests through one network manager and gathers each answer into an HttpReply.
 * send() is start() followed by finish(), while a test that wants overlapping requests starts
 * several and finishes each afterwards. Each reply goes to finish() once, since that reads its
 * body out and schedules its deletion.
 */
#include "http_test_client.h"

#include <QEventLoop>
#include <QNetworkRequest>
#include <QTimer>

QNetworkReply* HttpTestClient::start(const QByteArray& method, const QUrl& url, const QByteArray& body,
    const Headers& headers)
{
    QNetworkRequest request(url);
    // The caller's headers are applied after this default, so a Content-Type among them, such as a
    // multipart form's, replaces the JSON one.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return manager_.sendCustomRequest(request, method, body);
}

HttpReply HttpTestClient::finish(QNetworkReply* reply)
{
    // A reply that completed while another was awaited will not emit finished again, so waiting on
    // it would last until the timeout.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Generous: a sanitized build on a busy machine takes its time over 16 MB bodies.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!reply->isFinished())
            reply->abort();
    }
    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return result;
}

HttpReply HttpTestClient::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
    const Headers& headers)
{
    return finish(start(method, url, body, headers));
}
