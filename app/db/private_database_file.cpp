/*
 * Narrows access from the outside in: first the folder, then the database file, then the two
 * sidecar files SQLite may have left beside it. Each step runs only if the one before it
 * succeeded, and the first failure comes back as an error that names the step and the path.
 */
#include "db/private_database_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerFolder = S_IRWXU;

// Reads errno, so call it straight after the failed system call, before anything else can set
// errno anew.
DbError failure(const char* step, const QString& path) {
  return DbError{QStringLiteral("could not %1 %2: %3")
                     .arg(QLatin1String(step), path, QString::fromLocal8Bit(std::strerror(errno)))};
}

}  // namespace

DbStatus makeDatabaseFilePrivate(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    return DbError{QStringLiteral("could not create the folder %1").arg(folder)};
  }
  if (::chmod(QFile::encodeName(folder).constData(), kOwnerFolder) != 0) {
    return failure("restrict the folder", folder);
  }
  // Created empty when missing, which SQLite takes for a new database; the umask can
  // only narrow the creation mode, so the mode is then set exactly.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerFile);
  if (fd < 0) {
    return failure("create", path);
  }
  // Set through the open descriptor, so the mode lands on the very file opened above.
  const bool restricted = ::fchmod(fd, kOwnerFile) == 0;
  ::close(fd);
  if (!restricted) {
    return failure("restrict", path);
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const QString sidecar = path + QLatin1String(suffix);
    // ENOENT passes because a database without a log on disk has no sidecars.
    if (::chmod(QFile::encodeName(sidecar).constData(), kOwnerFile) != 0 && errno != ENOENT) {
      return failure("restrict", sidecar);
    }
  }
  return {};
}
