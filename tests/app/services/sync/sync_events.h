#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

// What the sync service's listeners were told, in order.
class SyncEvents {
 public:
  struct Event {
    QString key;
    nlohmann::ordered_json data;
    bool synced = false;
  };

  // The one recorder of the test executable, listening from now on: the test harness
  // forgets the sync service's listeners before each test.
  static SyncEvents& recorder();

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  SyncEvents() = default;

  std::vector<Event> events_;
};
