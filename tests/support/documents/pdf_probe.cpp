#include "pdf_probe.h"

#include <utility>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

PdfProbe::PdfProbe(QString pdfPath) : path_(std::move(pdfPath)) {}

QByteArray PdfProbe::run(const QString& program, const QStringList& arguments) {
  const QString executable = QStandardPaths::findExecutable(program);
  if (executable.isEmpty()) {
    QTest::qFail(qPrintable(program + QStringLiteral(" is not installed: run tools/setup_debian.sh")), __FILE__,
                 __LINE__);
    return {};
  }
  QProcess process;
  process.start(executable, arguments);
  if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) {
    QTest::qFail(qPrintable(program + QStringLiteral(" did not finish")), __FILE__, __LINE__);
    return {};
  }
  // zbarimg answers 4 when it found no symbol; the caller sees an empty list.
  if (process.exitCode() != 0 && !(program == u"zbarimg" && process.exitCode() == 4)) {
    QTest::qFail(qPrintable(program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError())),
                 __FILE__, __LINE__);
    return {};
  }
  // poppler reports what it had to repair in a file on its error output.
  const QByteArray complaints = process.readAllStandardError();
  if (program != u"zbarimg" && !complaints.isEmpty()) {
    QTest::qFail(qPrintable(program + QStringLiteral(" complained: ") + QString::fromUtf8(complaints)), __FILE__,
                 __LINE__);
  }
  return process.readAllStandardOutput();
}

QList<QSizeF> PdfProbe::pageSizes() const {
  const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                         QStringLiteral("-l"), QStringLiteral("100000"),
                                                                         path_}));
  static const QRegularExpression kPage(QStringLiteral(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"),
                                        QRegularExpression::MultilineOption);
  QList<QSizeF> sizes;
  for (auto match = kPage.globalMatch(info); match.hasNext();) {
    const auto page = match.next();
    sizes.append(QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()));
  }
  return sizes;
}

QString PdfProbe::text(int page) const {
  QStringList arguments;
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  }
  arguments << path_ << QStringLiteral("-");
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments)).normalized(QString::NormalizationForm_KC);
}

QStringList PdfProbe::fonts() const {
  const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path_})).split(u'\n');
  QStringList names;
  // Two heading lines, then one font a line, its name first.
  for (const QString& line : lines.mid(2)) {
    if (!line.trimmed().isEmpty()) {
      names.append(line.section(u' ', 0, 0, QString::SectionSkipEmpty));
    }
  }
  return names;
}

QImage PdfProbe::render(int page, int dpi) const {
  QTemporaryDir folder;
  const QString prefix = folder.filePath(QStringLiteral("page"));
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                                   QStringLiteral("-singlefile"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                   path_, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

QStringList PdfProbe::code128(int page) const {
  QTemporaryDir folder;
  const QString image = folder.filePath(QStringLiteral("page.png"));
  render(page, 300).save(image);
  const QString found = QString::fromUtf8(
      run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Sdisable"),
                                      QStringLiteral("-Scode128.enable"), image}));
  QStringList codes;
  for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("CODE-128:"))) {
      codes.append(line.mid(9));
    }
  }
  return codes;
}
