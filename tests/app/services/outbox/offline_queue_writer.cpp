// Opens the outbox of the given organisation and application (in the test folders of
// QStandardPaths) and enqueues one entry after another, continuing after those already
// queued; prints the number of each entry once enqueue has answered that it persisted it.
#include <cstdio>

#include <QCoreApplication>
#include <QStandardPaths>

#include "queued_writes.h"
#include "services/outbox/offline_queue.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: offline_queue_writer <organisation> <application>\n");
    return 2;
  }
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
  QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
  for (qint64 number = OfflineQueue::length() + 1;; ++number) {
    if (!OfflineQueue::enqueue(queued_writes::bodyOf(number), QString::fromLatin1(queued_writes::kEndpoint),
                               queued_writes::keyOf(number), QStringLiteral("POST"))) {
      return 1;
    }
    std::printf("%lld\n", static_cast<long long>(number));
    std::fflush(stdout);
  }
}
