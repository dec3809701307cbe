#include "spreadsheet_read_back.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// LibreOffice's CSV with every text cell quoted: field separator ",", text delimiter
// '"', UTF-8, values as shown.
const QString kCsvFilter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true");

// One line of LibreOffice's CSV; a quoted field keeps one pair of quotes around its
// text, with doubled quotes made single.
QStringList fieldsOf(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype index = 0; index < line.size(); ++index) {
    const QChar character = line.at(index);
    if (quoted && character == u'"' && index + 1 < line.size() && line.at(index + 1) == u'"') {
      field += u'"';
      ++index;
    } else if (character == u'"') {
      quoted = !quoted;
      field += u'"';
    } else if (character == u',' && !quoted) {
      fields.append(field);
      field.clear();
    } else {
      field += character;
    }
  }
  fields.append(field);
  return fields;
}

}  // namespace

QHash<QString, QList<QStringList>> SpreadsheetReadBack::read(const QStringList& workbooks, const QString& inputFilter) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) {
    QTest::qFail("LibreOffice is not installed: run tools/setup_debian.sh", __FILE__, __LINE__);
    return {};
  }
  QTemporaryDir profile;
  QTemporaryDir output;
  // A profile of its own, so that runs side by side do not wait for each other.
  QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore")};
  if (!inputFilter.isEmpty()) {
    arguments << QStringLiteral("--infilter=") + inputFilter;
  }
  arguments << QStringLiteral("--convert-to") << kCsvFilter << QStringLiteral("--outdir") << output.path();
  QProcess office;
  office.start(soffice, arguments + workbooks);
  // LibreOffice takes seconds on a quiet machine and minutes on a busy one.
  if (!office.waitForFinished(600'000) || office.exitCode() != 0) {
    QTest::qFail(qPrintable(QStringLiteral("LibreOffice failed: ") + QString::fromUtf8(office.readAllStandardError())),
                 __FILE__, __LINE__);
    return {};
  }
  QHash<QString, QList<QStringList>> sheets;
  for (const QString& workbook : workbooks) {
    QFile csv(QDir(output.path()).filePath(QFileInfo(workbook).completeBaseName() + QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
      QTest::qFail(qPrintable(QStringLiteral("LibreOffice wrote nothing for ") + workbook), __FILE__, __LINE__);
      return {};
    }
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
      rows.append(fieldsOf(line.endsWith(u'\r') ? line.chopped(1) : line));
    }
    sheets.insert(workbook, rows);
  }
  return sheets;
}
