#include "platform/atomic_file_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool fail(const char* step, const QString& path) {
  qWarning("⚠️ Could not %s %s: %s", step, qUtf8Printable(QFileInfo(path).fileName()), std::strerror(errno));
  return false;
}

// A file or folder that no longer exists has nothing left to keep.
void flush(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) {
    if (errno != ENOENT) {
      fail("open", path);
    }
    return;
  }
  if (::fsync(fd) != 0) {
    fail("flush", path);
  }
  ::close(fd);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(QString targetPath) : targetPath_(std::move(targetPath)) {}

QString AtomicFileWriter::temporaryPath() const {
  return targetPath_ + QStringLiteral(".tmp");
}

bool AtomicFileWriter::write(std::string_view content) const {
  const QByteArray temporary = QFile::encodeName(temporaryPath());
  // A scratch file left by a crash is removed so that O_EXCL creates a fresh one: its
  // mode then applies from the first byte, whoever made the old one.
  ::unlink(temporary.constData());
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) {
    return fail("create", temporaryPath());
  }
  // The umask can only narrow the creation mode; make it exactly owner read and write.
  const bool filled = ::fchmod(fd, kOwnerOnly) == 0 && writeAll(fd, content);
  if (!filled) {
    fail("write", temporaryPath());
  }
  const bool closed = ::close(fd) == 0;
  if (filled && !closed) {
    fail("close", temporaryPath());
  }
  if (!filled || !closed) {
    ::unlink(temporary.constData());
    return false;
  }
  if (::rename(temporary.constData(), QFile::encodeName(targetPath_).constData()) != 0) {
    fail("replace", targetPath_);
    ::unlink(temporary.constData());
    return false;
  }
  return true;
}

void AtomicFileWriter::sync() const {
  flush(targetPath_, 0);
  // Without this a power cut may still show the folder entry from before the rename.
  flush(QFileInfo(targetPath_).absolutePath(), O_DIRECTORY);
}
