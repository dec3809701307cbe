#include "backend_process.h"

#include "reserved_port.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include "build_paths.h"

namespace {

// Generous, for a sanitizer build on a busy machine: sixteen seeded sanitizer backends
// starting at once take 18 s on a quiet 8-core machine, and more than 60 s beside another
// run of the tests; a stop takes a few. A hung one is still told apart.
constexpr int startLimitMs = 180000;
constexpr int stopLimitMs = 30000;
// A port another program took between its reservation and the start (it was free when reserved).
constexpr int startTries = 5;
// How long a restart waits for its port, should something still hold it.
constexpr int samePortLimitMs = 10000;
constexpr int samePortPauseMs = 200;
// main.cpp's exit code for an address it cannot listen on.
constexpr int exitCannotListen = 2;

void failTest(const QString& message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

BackendProcess::BackendProcess(const QStringList& extraArguments, TestControl testControl)
    : arguments_ {"--port", "0", "--db", databasePath(), "--firebase-tokens", "emulator",
          // Each sign-in and stored password is a hash: at the full rounds the sanitizer build
          // spends seconds on the hashes of one test.
          "--password-hash-rounds", "1000"}
{
    if (testControl == TestControl::Enabled)
        arguments_ << "--test-control";
    arguments_ << extraArguments;
    // The request log goes straight to the test's stderr: shown on failure, and no pipe to fill.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes or is killed on its time limit takes its server with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    if (const QString failure = startOnNewPort(); !failure.isEmpty())
        failTest(failure);
}

QString BackendProcess::startOnNewPort()
{
    for (int tried = 1; tried <= startTries; ++tried) {
        port_ = std::make_unique<ReservedPort>();
        if (port_->number() == 0)
            return QStringLiteral("no port for shop_backend: ") + port_->error();
        const Launch launched = launch();
        if (launched == Launch::Listening)
            return {};
        if (launched == Launch::Failed)
            return launchFailure_;
        qWarning("shop_backend could not listen on port %d, which another program took; trying another",
            int(port_->number()));
    }
    return QStringLiteral("shop_backend found no free port in %1 tries").arg(startTries);
}

QString BackendProcess::startOnSamePort()
{
    // The connections of the stopped server are closing, which the server's SO_REUSEADDR
    // allows for; anything else holding the port goes soon, or the restart fails.
    const QDeadlineTimer deadline(samePortLimitMs);
    for (;;) {
        const Launch launched = launch();
        if (launched == Launch::Listening)
            return {};
        if (launched == Launch::Failed || deadline.hasExpired())
            return launchFailure_;
        QThread::msleep(samePortPauseMs);
    }
}

BackendProcess::Launch BackendProcess::launch()
{
    baseUrl_.clear();
    startOutput_.clear();
    arguments_[arguments_.indexOf(QStringLiteral("--port")) + 1] = QString::number(port_->number());
    process_.start(programPath(), arguments_);
    if (waitForStartLine())
        return Launch::Listening;
    Launch outcome = Launch::Failed;
    QString reason;
    if (process_.state() != QProcess::NotRunning) {
        end();
        reason = QStringLiteral("no start line within %1 ms").arg(startLimitMs);
    } else if (process_.error() == QProcess::FailedToStart) {
        reason = process_.errorString();
    } else if (process_.exitStatus() == QProcess::CrashExit) {
        reason = QStringLiteral("it crashed");
    } else if (process_.exitCode() == exitCannotListen) {
        outcome = Launch::PortTaken;
        reason = QStringLiteral("it cannot listen there");
    } else {
        reason = QStringLiteral("it ended with exit code %1").arg(process_.exitCode());
    }
    launchFailure_ = QStringLiteral("shop_backend did not start on port %1 (%2); it printed: %3")
                         .arg(QString::number(port_->number()), reason, startOutput_);
    return outcome;
}

void BackendProcess::restart()
{
    if (const QString failure = startOnNewPort(); !failure.isEmpty())
        qFatal("%s", qPrintable(failure));
}

void BackendProcess::restartOnSamePort()
{
    if (const QString failure = startOnSamePort(); !failure.isEmpty())
        qFatal("%s", qPrintable(failure));
}

BackendProcess::~BackendProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(stopLimitMs))
        end();
}

void BackendProcess::end()
{
    process_.kill();
    process_.waitForFinished();
}

QString BackendProcess::programPath()
{
    return build_paths::shopBackend();
}

bool BackendProcess::isRunning() const
{
    return baseUrl_.isValid();
}

QUrl BackendProcess::baseUrl() const
{
    return baseUrl_;
}

QUrl BackendProcess::url(const QString& path) const
{
    return baseUrl_.resolved(QUrl(path));
}

QString BackendProcess::databasePath() const
{
    return directory_.filePath(QStringLiteral("backend.sqlite"));
}

QString BackendProcess::startOutput() const
{
    return startOutput_;
}

int BackendProcess::stop(int signalNumber)
{
    // Not running, its id is 0, which would signal this whole process group.
    if (process_.state() == QProcess::NotRunning)
        return -1;
    ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
    if (!process_.waitForFinished(stopLimitMs)) {
        end();
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString BackendProcess::createToken(const QString& userId, const QString& tenantId, const QString& accountType)
{
    const auto answer = control("POST", QStringLiteral("/__test/tokens"),
        {{"user_id", userId.toStdString()}, {"tenant_id", tenantId.toStdString()},
            {"account_type", accountType.toStdString()}, {"name", userId.toStdString()}});
    return QString::fromStdString(answer.value("token", std::string()));
}

void BackendProcess::inject(const nlohmann::ordered_json& rule)
{
    control("POST", QStringLiteral("/__test/inject"), rule);
}

nlohmann::ordered_json BackendProcess::receivedRequests()
{
    return control("GET", QStringLiteral("/__test/requests")).value("data", nlohmann::ordered_json::array());
}

void BackendProcess::reset()
{
    control("POST", QStringLiteral("/__test/reset"));
}

bool BackendProcess::waitForStartLine()
{
    static const QRegularExpression startLine(QStringLiteral("^shop_backend listening on (http://\\S+)$"),
        QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(startLimitMs);
    while (process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        startOutput_ += QString::fromUtf8(process_.readAllStandardOutput());
        const auto match = startLine.match(startOutput_);
        if (match.hasMatch()) {
            baseUrl_ = QUrl(match.captured(1));
            return true;
        }
    }
    return false;
}

nlohmann::ordered_json BackendProcess::control(const QByteArray& method, const QString& path,
    const nlohmann::ordered_json& body)
{
    if (!isRunning()) {
        failTest(QStringLiteral("%1 %2: shop_backend is not running").arg(QString::fromLatin1(method), path));
        return nlohmann::ordered_json::object();
    }
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    const HttpReply reply = client_.send(method, url(path), payload);
    if (reply.status != 200) {
        failTest(QStringLiteral("%1 %2 answered %3 (%4): %5")
                     .arg(QString::fromLatin1(method), path)
                     .arg(reply.status)
                     .arg(int(reply.error))
                     .arg(QString::fromUtf8(reply.body)));
        return nlohmann::ordered_json::object();
    }
    auto answer = reply.json();
    if (!answer.is_object()) {
        failTest(QStringLiteral("%1 %2 answered no JSON object: %3")
                     .arg(QString::fromLatin1(method), path, QString::fromUtf8(reply.body)));
        return nlohmann::ordered_json::object();
    }
    return answer;
}
