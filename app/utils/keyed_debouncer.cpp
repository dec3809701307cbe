/*
 * Keeps one single-shot timer and one action per key. An entry is created at the key's first use
 * and stays in the map afterwards, so later calls only swap the action and restart the timer.
 * Timeout and runNow() both end in run().
 */
#include "utils/keyed_debouncer.h"

#include <QTimer>

struct KeyedDebouncer::Entry {
  QTimer timer;
  std::function<void()> action;
};

KeyedDebouncer::KeyedDebouncer(QObject* parent) : QObject(parent) {}

KeyedDebouncer::~KeyedDebouncer() = default;

void KeyedDebouncer::debounce(const QString& key, int waitMsecs, std::function<void()> action) {
  std::unique_ptr<Entry>& entry = entries_[key];
  if (!entry) {
    entry = std::make_unique<Entry>();
    entry->timer.setSingleShot(true);
    Entry* raw = entry.get();
    // The raw pointer stays valid because the entry lives on the heap and is not erased while the
    // debouncer exists.
    connect(&entry->timer, &QTimer::timeout, this, [raw] { run(*raw); });
  }
  entry->action = std::move(action);
  entry->timer.start(waitMsecs);
}

void KeyedDebouncer::run(Entry& entry) {
  // The action may debounce again under its own key, which replaces it.
  const std::function<void()> action = std::move(entry.action);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly, before the
  // action can store a new one.
  entry.action = nullptr;
  if (action) {
    action();
  }
}

void KeyedDebouncer::runNow(const QString& key) {
  const auto found = entries_.find(key);
  if (found != entries_.end() && found->second->timer.isActive()) {
    found->second->timer.stop();
    run(*found->second);
  }
}

void KeyedDebouncer::cancel(const QString& key) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    // Clearing the action also releases whatever it captured.
    found->second->timer.stop();
    found->second->action = nullptr;
  }
}

bool KeyedDebouncer::isPending(const QString& key) const {
  const auto found = entries_.find(key);
  return found != entries_.end() && found->second->timer.isActive();
}
