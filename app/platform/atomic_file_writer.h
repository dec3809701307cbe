#pragma once

#include <string_view>

#include <QString>

// Replaces a file's whole content in one step: a reader, or the file left after the
// process dies at any moment, holds either the previous content or the new one, never a
// mix. The file is private to the user (mode 0600).
//
// A write hands the content to the operating system and returns without waiting for the
// disk; `sync` waits for the disk, so that a power cut keeps the content too. The two are
// apart so that the wait can happen off the thread that writes. Until `sync` is over, a
// power cut leaves the old or the new content where the file system starts writing a
// file out when it is renamed over another (ext4, btrfs); elsewhere it may leave neither.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(QString targetPath);

  const QString& targetPath() const { return targetPath_; }
  // The scratch file a write fills before it takes the target's place, in the same
  // folder so that the final rename stays on one file system.
  QString temporaryPath() const;

  // Logs the failing step (never the content) and answers false when the new content
  // did not replace the old one.
  bool write(std::string_view content) const;
  // Flushes the file as it is now, and its folder entry, to the disk. May run on any
  // thread, also while another write replaces the file; logs a failure.
  void sync() const;

 private:
  QString targetPath_;
};
