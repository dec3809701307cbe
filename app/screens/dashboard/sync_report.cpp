#include "screens/dashboard/sync_report.h"

namespace {

using Message = SyncReport::Message;
using Tone = FloatingMessage::Tone;
using Stop = ReplayReport::Stop;

QString records(int count) { return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count); }

QString failureName(ApiError::Kind kind) {
  return kind == ApiError::Kind::Timeout ? QStringLiteral("did not answer in time")
                                         : QStringLiteral("could not be reached");
}

// Why a replay stopped before the outbox was through; nothing when it was not stopped.
std::optional<Message> stopMessage(const SyncReport::Run& run) {
  const ReplayReport& report = run.report;
  switch (report.stop) {
    case Stop::AlreadyRunning:
      return Message{QStringLiteral("⏳ A sync is already running. Wait for it to finish."), Tone::Plain};
    case Stop::NoNetwork:
      return Message{QStringLiteral("📡 No network: %1 kept on this PC. Sync again once you are online.")
                         .arg(records(run.remaining)),
                     Tone::Warning};
    case Stop::Paused: {
      const QString why = report.pauseStatus
                              ? QStringLiteral("the server answered %1").arg(*report.pauseStatus)
                              : QStringLiteral("the server %1").arg(failureName(
                                    report.pauseFailure.value_or(ApiError::Kind::Connection)));
      return Message{QStringLiteral("⏸️ Sync paused: %1. %2 still waiting; try again later.")
                         .arg(why, records(run.remaining)),
                     Tone::Warning};
    }
    case Stop::NothingToSend:
      return Message{QString::fromUtf8(SyncReport::kUpToDate), Tone::Success};
    case Stop::Finished:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Message> SyncReport::messages(const Run& run) {
  std::vector<Message> messages;
  if (run.deadLetters > 0) {
    messages.push_back({QStringLiteral("⚠️ %1 record(s) were rejected by the server and are kept on this PC. Please "
                                       "contact support before reinstalling or clearing app data.")
                            .arg(run.deadLetters),
                        Tone::Warning, 8000});
  }
  if (run.report.synced > 0) {
    messages.push_back({QStringLiteral("✅ Successfully uploaded %1 pending records to cloud!").arg(run.report.synced),
                        Tone::Success});
  }
  if (std::optional<Message> stopped = stopMessage(run)) {
    messages.push_back(std::move(*stopped));
  }
  if (run.report.otherShopEntries > 0) {
    messages.push_back({QStringLiteral("ℹ️ %1 of another shop left waiting: they are sent when that shop signs in "
                                       "on this PC.")
                            .arg(records(run.report.otherShopEntries)),
                        Tone::Plain});
  }
  return messages;
}
