#include "backend_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTest>

#include <signal.h>
#include <sys/prctl.h>

#include "build_paths.h"

namespace {

// Under the sanitizers and a loaded machine the start (which hashes the demo passwords)
// has taken nearly 10 s; a hung start is still told apart.
constexpr int startTimeoutMs = 30000;

void failTest(const QString& message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

BackendProcess::BackendProcess(const QStringList& extraArguments, TestControl testControl)
    : arguments_ {"--port", "0", "--db", databasePath(), "--keep-alive-timeout", "1", "--firebase-tokens", "emulator",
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
    start();
}

void BackendProcess::start()
{
    baseUrl_.clear();
    startOutput_.clear();
    process_.start(programPath(), arguments_);
    if (!waitForStartLine()) {
        failTest(QStringLiteral("shop_backend did not start within %1 ms (%2); it printed: %3")
                     .arg(startTimeoutMs)
                     .arg(process_.errorString(), startOutput_));
        process_.kill();
        process_.waitForFinished();
    }
}

void BackendProcess::restart()
{
    start();
}

void BackendProcess::restartOnSamePort()
{
    const QString port = QString::number(baseUrl_.port());
    arguments_[arguments_.indexOf(QStringLiteral("--port")) + 1] = port;
    start();
}

BackendProcess::~BackendProcess()
{
    // Closing our connections first spares the server's stop its keep-alive wait.
    client_.reset();
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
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
    ::kill(static_cast<pid_t>(process_.processId()), signalNumber);
    if (!process_.waitForFinished(5000) || process_.exitStatus() != QProcess::NormalExit)
        return -1;
    return process_.exitCode();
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
    const QDeadlineTimer deadline(startTimeoutMs);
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
    const HttpReply reply = client_->send(method, url(path), payload);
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
