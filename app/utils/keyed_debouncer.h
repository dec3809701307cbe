#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QObject>
#include <QString>

class QTimer;

// Runs an action once a quick series of calls under the same key has paused: each call
// restarts the key's wait and replaces its action, so only the last one runs. Actions
// under other keys wait on their own. Nothing runs after the debouncer is gone.
class KeyedDebouncer : public QObject {
 public:
  explicit KeyedDebouncer(QObject* parent = nullptr);
  ~KeyedDebouncer() override;

  void debounce(const QString& key, int waitMsecs, std::function<void()> action);
  void cancel(const QString& key);
  // Runs the key's waiting action at once, as if its wait had run out; nothing when no
  // action waits under the key. Tests use it in place of the clock.
  void runNow(const QString& key);
  bool isPending(const QString& key) const;

 private:
  struct Entry;
  static void run(Entry& entry);
  std::map<QString, std::unique_ptr<Entry>> entries_;
};
