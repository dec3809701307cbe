#pragma once

#include "http_test_client.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>

class ReservedPort;

// A shop_backend of its own for one test: started on a reserved loopback port
// (ReservedPort) with a fresh SQLite file, --test-control (unless disabled), a 1 s
// keep-alive timeout and the Authentication emulator's tokens taken (--firebase-tokens
// emulator), and stopped when the object goes. When it does not start, the current test
// fails with the reason and what the backend printed; the calls below then fail the test
// as well. When it does not start again after a stop, the test program ends with the
// reason: every later test would fail for it.
class BackendProcess {
public:
    enum class TestControl { Enabled, Disabled };

    explicit BackendProcess(const QStringList& extraArguments = {}, TestControl testControl = TestControl::Enabled);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    [[nodiscard]] static QString programPath();

    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] QUrl baseUrl() const;
    // baseUrl() with `path` (already percent-encoded where needed) and an optional query.
    [[nodiscard]] QUrl url(const QString& path) const;
    [[nodiscard]] QString databasePath() const;
    // Everything the backend printed to stdout up to and including its start line.
    [[nodiscard]] QString startOutput() const;

    // Sends the signal and waits for the backend to end: the exit code, or -1 when it
    // crashed or did not stop within the limit (it is then killed, so that its port is free).
    [[nodiscard]] int stop(int signalNumber);
    // After stop(): the backend again on the same database, on a new port.
    void restart();
    // After stop(): the backend again on the same database and port, so that the clients
    // made before the stop reach it again.
    void restartOnSamePort();

    // Test control calls; a failure fails the current test.
    [[nodiscard]] QString createToken(const QString& userId, const QString& tenantId, const QString& accountType);
    void inject(const nlohmann::ordered_json& rule);
    [[nodiscard]] nlohmann::ordered_json receivedRequests();
    void reset();

private:
    enum class Launch { Listening, PortTaken, Failed };

    // On a newly reserved port, and on another while other programs take them; the reason
    // when it fails.
    QString startOnNewPort();
    QString startOnSamePort();
    // One start on the reserved port; launchFailure_ says why it failed.
    Launch launch();
    bool waitForStartLine();
    void end();
    nlohmann::ordered_json control(const QByteArray& method, const QString& path,
        const nlohmann::ordered_json& body = nullptr);

    QTemporaryDir directory_;
    QStringList arguments_;
    std::unique_ptr<ReservedPort> port_;
    QProcess process_;
    QUrl baseUrl_;
    QString startOutput_;
    QString launchFailure_;
    HttpTestClient client_;
};
