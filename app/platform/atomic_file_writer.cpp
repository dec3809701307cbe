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

// Without this a power cut right after the rename may still show the old folder entry.
void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool fail(const char* step, const QString& path) {
  qWarning("⚠️ Could not %s %s: %s", step, qUtf8Printable(QFileInfo(path).fileName()), std::strerror(errno));
  return false;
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
  const bool filled = ::fchmod(fd, kOwnerOnly) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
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
  syncFolder(QFile::encodeName(QFileInfo(targetPath_).absolutePath()));
  return true;
}
