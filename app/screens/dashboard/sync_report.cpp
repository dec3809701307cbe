/*
 * Turns the outcome of one outbox replay into the messages to show for it. The order is fixed:
 * dead letters, then the uploaded count, then why the replay stopped, then entries of another
 * shop. Each part has its own condition, so one run can give several messages, or none when it
 * finished with nothing to count.
 */
#include "screens/dashboard/sync_report.h"

#include "l10n/localizer.h"

namespace {

using Message = SyncReport::Message;
using Tone = FloatingMessage::Tone;
using Stop = ReplayReport::Stop;

// A status the server answered with wins over the kind of failure: with pauseStatus 503 the text
// names 503 and pauseFailure is not read. With neither set, the failure counts as Connection and
// the server is called unreachable.
QString serverTrouble(const ReplayReport& report) {
  if (report.pauseStatus) {
    return l10n::text("sync_server_answered", {QString::number(*report.pauseStatus)});
  }
  return report.pauseFailure.value_or(ApiError::Kind::Connection) == ApiError::Kind::Timeout
             ? l10n::text("sync_server_too_slow")
             : l10n::text("sync_server_unreachable");
}

// Why a replay stopped before the outbox was through; nothing when it was not stopped.
std::optional<Message> stopMessage(const SyncReport::Run& run) {
  const ReplayReport& report = run.report;
  switch (report.stop) {
    case Stop::AlreadyRunning:
      return Message{l10n::text("sync_already_running"), Tone::Plain};
    case Stop::NoNetwork:
      return Message{l10n::plural("sync_no_network", run.remaining, {QString::number(run.remaining)}), Tone::Warning};
    case Stop::Paused:
      return Message{
          l10n::plural("sync_paused", run.remaining, {QString::number(run.remaining), serverTrouble(report)}),
          Tone::Warning};
    case Stop::NothingToSend:
      return Message{QString::fromUtf8(SyncReport::kUpToDate), Tone::Success};
    case Stop::Finished:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<Message> SyncReport::messages(const Run& run) {
  // The refusal and upload messages keep their English wording in every language, as
  // the badge's own words do; the others are translated.
  std::vector<Message> messages;
  // Shown for 8000 ms instead of the default time, whatever this replay itself did.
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
  // Independent of the stop: a finished run with synced 3 and otherShopEntries 2 gives two
  // messages.
  if (run.report.otherShopEntries > 0) {
    const int waiting = run.report.otherShopEntries;
    messages.push_back({l10n::plural("sync_other_shop_waiting", waiting, {QString::number(waiting)}), Tone::Plain});
  }
  return messages;
}
