/*
 * Inspects a PDF by running command-line tools on it and parsing what they print. The queries all
 * end up in run(), which fails the current test and returns empty bytes when a tool gives no
 * usable result, so the parsers have to accept empty input. Nothing is cached, so each query
 * starts its tools afresh. The bar code readers first turn the page into an image with render()
 * and then scan that, while words() puts split Arabic glyphs back together before returning them.
 */
#include "pdf_probe.h"

#include <algorithm>
#include <utility>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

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
  // waitForFinished() is false both for a program that could not start and for one still running
  // after 60 s; the latter is killed when the QProcess is destroyed.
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
  // A complaint fails the test, yet the output is still returned below. zbarimg is exempt, so its
  // messages never fail a test by themselves.
  if (program != u"zbarimg" && !complaints.isEmpty()) {
    QTest::qFail(qPrintable(program + QStringLiteral(" complained: ") + QString::fromUtf8(complaints)), __FILE__,
                 __LINE__);
  }
  return process.readAllStandardOutput();
}

QList<QSizeF> PdfProbe::pageSizes() const {
  // Given a page range, pdfinfo prints a size line for each page; the large upper bound takes in
  // the whole document.
  const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                         QStringLiteral("-l"), QStringLiteral("100000"),
                                                                         path_}));
  // The multiline option lets ^ match at each line. For example, "Page    1 size: 595.28 x 841.89
  // pts (A4)" gives QSizeF(595.28, 841.89), in points.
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
  // Zero or a negative page leaves the range out, so the whole document's text is returned.
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  }
  arguments << path_ << QStringLiteral("-");
  // Compatibility normalization turns ligatures and Arabic presentation forms back into plain
  // letters, for example U+FB01 into "fi", so that tests can compare with ordinary text.
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments)).normalized(QString::NormalizationForm_KC);
}

QString PdfProbe::layoutText(int page) const {
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                              QString::number(page), QStringLiteral("-l"),
                                                              QString::number(page), path_, QStringLiteral("-")}))
      .normalized(QString::NormalizationForm_KC);
}

QStringList PdfProbe::fonts() const {
  // Empty output splits into a single empty line, which mid(2) below drops, so a failed run gives
  // an empty list.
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

QStringList PdfProbe::fontsNotEmbedded() const {
  const QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path_})).split(u'\n');
  // The columns: name, type (maybe two words), encoding, emb, sub, uni, object, ID.
  static const QRegularExpression kRow(QStringLiteral(R"(^(\S+)\s.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"));
  QStringList names;
  for (const QString& line : lines.mid(2)) {
    const auto row = kRow.match(line);
    // A row the pattern cannot read is reported as not embedded, so an unexpected format shows up
    // in the result instead of passing unnoticed.
    if (!line.trimmed().isEmpty() && (!row.hasMatch() || row.captured(2) != u"yes")) {
      names.append(line.section(u' ', 0, 0, QString::SectionSkipEmpty));
    }
  }
  return names;
}

int PdfProbe::pictureCount(int page) const {
  const QString pageText = QString::number(page);
  const QStringList lines =
      QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("-f"), pageText,
                                                          QStringLiteral("-l"), pageText, path_}))
          .split(u'\n', Qt::SkipEmptyParts);
  // Two heading lines, then one picture a line.
  return std::max<int>(int(lines.size()) - 2, 0);
}

QStringList PdfProbe::fontsOtherThanNoto() const {
  // Qt names its subsets without the usual six-letter tag.
  static const QRegularExpression kNoto(QStringLiteral(R"(^([A-Z]{6}\+)?Noto(Sans|NaskhArabic)-(Regular|Bold)$)"));
  // Starting from the fonts not embedded means that a Noto font is listed too when it is missing
  // from the file. The contains() check below keeps such a font from being added a second time by
  // its name.
  QStringList others = fontsNotEmbedded();
  for (const QString& font : fonts()) {
    if (!kNoto.match(font).hasMatch() && !others.contains(font)) {
      others.append(font);
    }
  }
  return others;
}

namespace {

// Only the first character decides, so text that begins with a digit or a Latin letter is never
// joined.
bool readsRightToLeft(const QString& text) {
  return !text.isEmpty() && (text.front().direction() == QChar::DirR || text.front().direction() == QChar::DirAL);
}

// pdftotext takes each Arabic glyph for a word of its own, since the glyphs are placed one
// by one: boxes on one line that touch are one word again, its letters read right to left.
QList<PdfProbe::Word> joinedGlyphs(QList<PdfProbe::Word> pieces) {
  // The loop below compares each piece with the last word only, so neighbours on a line must be
  // adjacent. Rounding the tops puts boxes at 100.2 and 100.4 on the same line, ordered by their
  // left edge.
  std::sort(pieces.begin(), pieces.end(), [](const PdfProbe::Word& one, const PdfProbe::Word& other) {
    return qRound(one.box.top()) != qRound(other.box.top()) ? one.box.top() < other.box.top()
                                                            : one.box.left() < other.box.left();
  });
  QList<PdfProbe::Word> words;
  for (const PdfProbe::Word& piece : pieces) {
    PdfProbe::Word* last = words.isEmpty() ? nullptr : &words.last();
    // The gap must be under one point; overlapping boxes give a negative gap and count as
    // touching.
    const bool touches = last && qRound(last->box.top()) == qRound(piece.box.top()) &&
                         piece.box.left() - last->box.right() < 1 && readsRightToLeft(last->text) &&
                         readsRightToLeft(piece.text);
    if (touches) {
      // Pieces arrive from left to right but read the other way, so each new one goes in front: c,
      // b, a from the left become "c", "bc", "abc".
      last->text = piece.text + last->text;
      last->box = last->box.united(piece.box);
    } else {
      words.append(piece);
    }
  }
  return words;
}

}  // namespace

QList<PdfProbe::Word> PdfProbe::words(int page) const {
  QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                         QString::number(page), QStringLiteral("-l"),
                                                         QString::number(page), path_, QStringLiteral("-")}));
  QList<Word> pieces;
  // atEnd() is also true after an XML error, so broken or empty output ends the loop with the
  // words read so far.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word") {
      continue;
    }
    // The attributes have to be read before readElementText(), which moves the reader on to the
    // end tag.
    const auto at = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
    pieces.append({xml.readElementText().normalized(QString::NormalizationForm_KC), box});
  }
  return joinedGlyphs(pieces);
}

QImage PdfProbe::render(int page, int dpi) const {
  QTemporaryDir folder;
  const QString prefix = folder.filePath(QStringLiteral("page"));
  // With -singlefile the image is named after the prefix alone, without a page number, which is
  // the name loaded below.
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                                   QStringLiteral("-singlefile"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                   path_, prefix});
  // The image is loaded into memory before the temporary folder is removed on return; it is null
  // when no file was written.
  return QImage(prefix + QStringLiteral(".png"));
}

QStringList PdfProbe::code128(int page) const {
  QTemporaryDir folder;
  const QString image = folder.filePath(QStringLiteral("page.png"));
  // At 300 dpi a bar one point wide covers about 4 pixels (300 / 72).
  render(page, 300).save(image);
  // The order of the options matters: all symbologies are switched off first, then Code 128 alone
  // is switched on.
  const QString found = QString::fromUtf8(
      run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Sdisable"),
                                      QStringLiteral("-Scode128.enable"), image}));
  QStringList codes;
  for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("CODE-128:"))) {
      // The prefix is 9 characters long, so "CODE-128:A17" gives "A17".
      codes.append(line.mid(9));
    }
  }
  return codes;
}

QList<QByteArray> PdfProbe::qrCodes(int page) const {
  QTemporaryDir folder;
  const QString image = folder.filePath(QStringLiteral("page.png"));
  render(page, 300).save(image);
  // One symbol a line; binary content would not survive zbarimg's text conversion.
  const QByteArray found = run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                           QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
                                                           image});
  QList<QByteArray> codes;
  // With --raw the lines carry no type prefix and are taken whole, as bytes. A symbol whose
  // content has a line break comes back as several entries.
  for (const QByteArray& line : found.split('\n')) {
    if (!line.isEmpty()) {
      codes.append(line);
    }
  }
  return codes;
}
