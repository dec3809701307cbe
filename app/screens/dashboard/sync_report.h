#pragma once

#include <vector>

#include <QString>

#include "services/sync/replay_report.h"
#include "ui/floating_message.h"

// What the sync badge tells after a replay: what was sent, what stopped it and what is
// left, each as a message of its own, shown one after another.
class SyncReport {
 public:
  struct Run {
    ReplayReport report{};
    // Outbox entries left afterwards, and every dead letter kept then, of this replay or
    // of an earlier one: records that exist only on this PC are told of on every replay.
    int remaining = 0;
    int deadLetters = 0;
  };
  struct Message {
    QString text;
    FloatingMessage::Tone tone = FloatingMessage::Tone::Plain;
    int milliseconds = FloatingMessage::kShownMilliseconds;
    bool operator==(const Message&) const = default;
  };

  static constexpr const char* kUpToDate = "✨ Ledger Cloud database is 100% updated.";
  static constexpr const char* kStarting = "⚡ Synchronizing data log arrays upstream...";

  static std::vector<Message> messages(const Run& run);
};
