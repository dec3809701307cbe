// Opens or closes a shift at the till, as the till's dialogs do: the till of the given
// organisation and application (their settings and local database in the per-user folders
// it inherits), against the backend of ZZ_API_BASE_URL with the bearer token of
// ZZ_WRITER_TOKEN. Prints "done" when the till answered. The shift crash test starts it
// and kills it between the local commit and the backend's answer.
#include <cstdio>
#include <cstring>

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/pos/pos_shift_repository.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/sync/sync_service.h"

namespace {

nlohmann::ordered_json snapshot(const ShiftSummary& summary, qint64 zSeq, qint64) {
  return {{"header", {{"z_seq", zSeq}}}, {"summary", summary.toJson()}};
}

}  // namespace

int main(int argc, char** argv) {
  const bool opening = argc == 4 && std::strcmp(argv[3], "open") == 0;
  if (argc != 4 || (!opening && std::strcmp(argv[3], "close") != 0)) {
    std::fprintf(stderr, "usage: shift_writer <organisation> <application> open|close\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
  SessionToken::set(qEnvironmentVariable("ZZ_WRITER_TOKEN"));
  ApiService::addWriteHook(QStringLiteral("pos_write_interceptor"), PosWriteInterceptor::writeHook());
  SyncService::addListener(QStringLiteral("pos_write_interceptor"), &PosWriteInterceptor::onSyncEvent);
  PosShiftRepository till(ApiService::shared(), PosLocalStore(DatabaseHelper::instance()));
  const bool ok = opening ? QCoro::waitFor(till.openShift(std::nullopt, 10000)).ok()
                          : QCoro::waitFor(till.closeShift(std::nullopt, nlohmann::ordered_json::object(), 10000,
                                                           std::nullopt, &snapshot, std::nullopt, std::nullopt))
                                .ok();
  std::printf("done\n");
  return ok ? 0 : 1;
}
