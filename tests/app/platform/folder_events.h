#pragma once

#include <cstdint>

#include <QString>

// Waits for file activity in one folder (Linux inotify), so that a test can act at
// the moment another process creates, writes or renames a file there.
class FolderEvents {
 public:
  explicit FolderEvents(const QString& folder);
  ~FolderEvents();
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  bool isValid() const { return fd_ >= 0; }
  // Forgets the events that happened so far.
  void discardPending();
  // Answers true as soon as an event of the mask (IN_CREATE, IN_MODIFY ...) arrives.
  bool waitFor(std::uint32_t mask, int timeoutMs);

 private:
  int fd_ = -1;
};
