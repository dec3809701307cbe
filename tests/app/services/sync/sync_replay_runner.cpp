// Replays the outbox of the given organisation and application (their settings file in
// the per-user folders it inherits) against the backend of ZZ_API_BASE_URL, with the
// bearer token of ZZ_REPLAY_TOKEN, as the dashboard's sync button does; prints how many
// entries the backend accepted. The replay crash test starts it, and kills it mid-way.
#include <cstdio>

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/sync/sync_service.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sync_replay_runner <organisation> <application>\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
  SessionToken::set(qEnvironmentVariable("ZZ_REPLAY_TOKEN"));
  const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(ApiService::shared()));
  std::printf("%d\n", report.synced);
  return report.stop == ReplayReport::Stop::Finished ? 0 : 1;
}
