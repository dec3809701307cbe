// Saves one card sale as the sale form does (through the sync service, with the till's
// write hook as the start-up installs it), or replays the outbox as the sync button
// does, for the given organisation and application (their settings and database in the
// per-user folders it inherits), against the backend of ZZ_API_BASE_URL with the bearer
// token of ZZ_TILL_TOKEN. It prints "saving" or "replaying" before it starts and the
// number of writes the backend accepted when it ends. The till crash test starts it,
// and kills it while the backend holds the sale.
#include <cstdio>

#include <QCoreApplication>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/sync/sync_service.h"

namespace {

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  if (mode != QLatin1String("save") && mode != QLatin1String("replay")) {
    std::fprintf(stderr, "usage: till_sale_writer <organisation> <application> save|replay\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
  SessionToken::set(qEnvironmentVariable("ZZ_TILL_TOKEN"));
  PosWriteInterceptor::install();
  if (mode == QLatin1String("replay")) {
    say("replaying");
    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(ApiService::shared()));
    std::printf("%d\n", report.synced);
    return report.stop == ReplayReport::Stop::Finished ? 0 : 1;
  }
  say("saving");
  const nlohmann::ordered_json sale{{"user_id", SettingsStore::instance().get(keys::shopId).value_or(QString()).toStdString()},
                                    {"name", "Walk-in"},
                                    {"serial", "S-CRASH"},
                                    {"amount", 150},
                                    {"payment_method", "Card"}};
  const WriteOutcome outcome = QCoro::waitFor(
      SyncService::queueRequest(sale, QStringLiteral("/api/sales"), QStringLiteral("POST"), ApiService::shared()));
  std::printf("%d\n", outcome.kind == WriteOutcome::Kind::Sent ? 1 : 0);
  return 0;
}
