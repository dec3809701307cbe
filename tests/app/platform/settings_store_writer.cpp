// Opens the store at the given path and writes one round after another, continuing
// from the round already stored; prints each round once the store has persisted it.
#include <cstdio>

#include <QString>

#include "platform/settings_store.h"
#include "round_items.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_store_writer <settings file>\n");
    return 2;
  }
  SettingsStore store(QString::fromLocal8Bit(argv[1]));
  const QStringList stored = store.get(round_items::kKey).value_or(QStringList());
  for (qint64 round = round_items::roundOf(stored).value_or(0) + 1;; ++round) {
    if (!store.set(round_items::kKey, round_items::itemsOf(round))) {
      return 1;
    }
    std::printf("%lld\n", static_cast<long long>(round));
    std::fflush(stdout);
  }
}
