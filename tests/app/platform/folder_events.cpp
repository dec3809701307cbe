/*
 * Watches one folder through a non-blocking inotify descriptor that the constructor opens,
 * discardPending() and waitFor() read, and the destructor closes.
 */
#include "folder_events.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>

namespace {
// Room for many events at once; each is a header plus a name of at most NAME_MAX + 1.
constexpr size_t kBufferSize = 64 * (sizeof(inotify_event) + 256);
}  // namespace

FolderEvents::FolderEvents(const QString& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Without a watch the descriptor would have nothing to deliver, so it is closed and -1 marks the
  // object invalid.
  if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                      IN_CREATE | IN_MODIFY | IN_MOVED_TO) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderEvents::~FolderEvents() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void FolderEvents::discardPending() {
  alignas(inotify_event) char buffer[kBufferSize];
  // The descriptor does not block, so read() fails once the queue is empty, which ends the loop.
  while (::read(fd_, buffer, sizeof buffer) > 0) {
  }
}

bool FolderEvents::waitFor(std::uint32_t mask, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  alignas(inotify_event) char buffer[kBufferSize];
  while (!deadline.hasExpired()) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, int(deadline.remainingTime())) <= 0) {
      continue;
    }
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
      if ((event->mask & mask) != 0) {
        return true;
      }
      // Records differ in size: len bytes of name follow the fixed header.
      offset += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}
