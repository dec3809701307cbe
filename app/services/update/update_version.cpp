/*
 * Compares dotted versions as lists of numbers, after cutting off whatever follows a "+". The
 * running version is cut the same way.
 */
#include "services/update/update_version.h"

#include <QList>
#include <QStringList>

#include "build_info.h"

namespace {

QString withoutBuild(const QString& version) { return version.section(QLatin1Char('+'), 0, 0); }

// "1.10.0+7" gives 1, 10, 0; an empty text gives a single 0.
QList<qlonglong> partsOf(const QString& version) {
  QList<qlonglong> parts;
  for (const QString& part : withoutBuild(version).split(QLatin1Char('.'))) {
    bool whole = false;
    const qlonglong value = part.toLongLong(&whole);
    parts.append(whole ? value : 0);
  }
  return parts;
}

}  // namespace

QString UpdateVersion::running() { return withoutBuild(QString::fromUtf8(build_info::kProductVersion)); }

bool UpdateVersion::_isVersionNewer(const QString& current, const QString& latest) {
  const QList<qlonglong> currentParts = partsOf(current);
  const QList<qlonglong> latestParts = partsOf(latest);
  // The first differing part decides: from 1.9 to 1.10, 9 < 10 makes it newer, where comparing
  // text would not. Missing current parts count as 0, so 1.2 equals 1.2.0.
  for (qsizetype i = 0; i < latestParts.size(); ++i) {
    const qlonglong a = i < currentParts.size() ? currentParts[i] : 0;
    const qlonglong b = latestParts[i];
    if (a != b) {
      return a < b;
    }
  }
  return false;
}
