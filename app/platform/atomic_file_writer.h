#pragma once

#include <string_view>

#include <QString>

// Replaces a file's whole content in one step: a reader, or the file left after a
// crash at any moment, holds either the previous content or the new one, never a mix.
// The file is private to the user (mode 0600).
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

 private:
  QString targetPath_;
};
