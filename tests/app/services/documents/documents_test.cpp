#include <algorithm>
#include <cmath>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "build_paths.h"
#include "pdf_probe.h"
#include "services/documents/pdf_document_writer.h"
#include "services/documents/pdf_page_box.h"
#include "services/documents/pdf_theme.h"
#include "services/documents/qr_symbol.h"
#include "test_entries.h"

namespace {


// A page device whose measures the test knows: 1,200 dots per inch.
QImage canvas() {
  QImage image(1000, 1000, QImage::Format_ARGB32);
  image.setDotsPerMeterX(qRound(1200 / 0.0254));
  image.setDotsPerMeterY(qRound(1200 / 0.0254));
  return image;
}

// The PDF bytes of `document` written to a file in `folder`; empty when nothing was written.
QString writtenPdf(const QTemporaryDir& folder, const plugins::PagedDocument& document) {
  const std::optional<QByteArray> pdf = PdfDocumentWriter::write(document, QStringLiteral("Receipt"));
  const QString path = folder.filePath(QStringLiteral("document.pdf"));
  QFile file(path);
  if (!pdf || !file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size()) {
    return {};
  }
  return path;
}

// One 80 mm page with `paint`'s drawing, 100 mm long.
plugins::PagedDocument rollPage(std::function<void(QPainter&, double millimetre)> paint) {
  return {.pageSize = QPageSize(QSizeF(80, 100), QPageSize::Millimeter),
          .pageCount = 1,
          .paintPage = [paint = std::move(paint)](QPainter& painter,
                                                  int) { paint(painter, painter.device()->logicalDpiX() / 25.4); }};
}

// A text built by the theme, painted in a box `widthMillimetres` wide 5 mm from the top left.
plugins::PagedDocument textPage(const QString& text, double widthMillimetres, const PdfTextStyle& style = {}) {
  return rollPage([text, widthMillimetres, style](QPainter& painter, double millimetre) {
    PdfTheme::get().buildText(text, style).paint(painter,
                                                 QRectF(5 * millimetre, 5 * millimetre, widthMillimetres * millimetre,
                                                        90 * millimetre));
  });
}

QString withoutBlanksOrControls(QString text) {
  static const QRegularExpression kBlanksAndControls(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  return text.remove(kBlanksAndControls);
}

// The words of a page from the top line down, each line read right to left.
QStringList rightToLeftReading(QList<PdfProbe::Word> words) {
  std::sort(words.begin(), words.end(), [](const PdfProbe::Word& one, const PdfProbe::Word& other) {
    // Latin and Arabic glyphs differ in height, not in where their line starts.
    const long oneLine = std::lround(one.box.top() / 4);
    const long otherLine = std::lround(other.box.top() / 4);
    return oneLine != otherLine ? oneLine < otherLine : one.box.right() > other.box.right();
  });
  QStringList texts;
  for (const PdfProbe::Word& word : words) {
    texts.append(word.text);
  }
  return texts;
}

}  // namespace

// The document theme's fonts and texts, and PDF pages of exactly the size asked for.
class DocumentsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir()); }

  void shouldAlignArabicRightUnlessTold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Qt::Alignment>>("given");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    const std::optional<Qt::Alignment> none;
    QTest::newRow("Latin") << "Acme" << none << Qt::Alignment(Qt::AlignLeft) << Qt::LeftToRight;
    QTest::newRow("Arabic") << "أحمد" << none << Qt::Alignment(Qt::AlignRight) << Qt::RightToLeft;
    QTest::newRow("Urdu") << "نظر کی عینک" << none << Qt::Alignment(Qt::AlignRight) << Qt::RightToLeft;
    QTest::newRow("one Arabic word among Latin") << "Ali أحمد 500" << none << Qt::Alignment(Qt::AlignRight)
                                                 << Qt::RightToLeft;
    QTest::newRow("Arabic told left") << "أحمد" << std::optional<Qt::Alignment>(Qt::AlignLeft)
                                      << Qt::Alignment(Qt::AlignLeft) << Qt::RightToLeft;
    QTest::newRow("Latin told centre") << "Acme" << std::optional<Qt::Alignment>(Qt::AlignHCenter)
                                       << Qt::Alignment(Qt::AlignHCenter) << Qt::LeftToRight;
    QTest::newRow("outside the Arabic block") << "ݐ" << none << Qt::Alignment(Qt::AlignLeft) << Qt::LeftToRight;
  }

  void shouldAlignArabicRightUnlessTold() {
    QFETCH(QString, text);
    QFETCH(std::optional<Qt::Alignment>, given);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::LayoutDirection, direction);

    const PdfText built = PdfTheme::get().buildText(text, {}, {.textAlign = given});

    QCOMPARE(built.alignment(), alignment);
    QCOMPARE(built.direction(), direction);
  }

  void shouldFallBackFromNotoSansToNotoNaskhArabic() {
    const QFont bold = PdfTheme::get().font({.pointSize = 7.5, .bold = true});

    QCOMPARE(bold.families(), (QStringList{QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic")}));
    QCOMPARE(bold.pointSizeF(), 7.5);
    QVERIFY(bold.bold());
    QVERIFY(!PdfTheme::get().font({}).bold());
  }

  // Each unit of these texts is a word of its own, so that pdftotext's word boxes show
  // where Qt put it: an Arabic line reads from the right, numbers and Latin words
  // inside it read left to right in their own place.
  void shouldPrintMixedArabicInReadingOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reading");

    QTest::newRow("Arabic-Indic number") << "الرقم ١٢٣ هنا" << QStringList{"الرقم", "١٢٣", "هنا"};
    QTest::newRow("Western number") << "المبلغ 4567 فقط" << QStringList{"المبلغ", "4567", "فقط"};
    QTest::newRow("Latin word") << "نظارة Optima أصلية" << QStringList{"نظارة", "Optima", "أصلية"};
    QTest::newRow("shop name and telephone")
        << "متجر النور 0501234567" << QStringList{"متجر", "النور", "0501234567"};
    QTest::newRow("decimal amount") << "المجموع 163.50 ريال" << QStringList{"المجموع", "163.50", "ريال"};
  }

  void shouldPrintMixedArabicInReadingOrder() {
    QFETCH(QString, text);
    QFETCH(QStringList, reading);
    QTemporaryDir folder;

    const PdfProbe probe(writtenPdf(folder, textPage(text, 70)));

    QCOMPARE(rightToLeftReading(probe.words(1)), reading);
    // pdftotext marks the runs with bidirectional controls and moves blanks next to them.
    QVERIFY2(withoutBlanksOrControls(probe.text(1)).contains(withoutBlanksOrControls(text)), qPrintable(probe.text(1)));
  }

  // The first words of a long Arabic text fill the first line from the right.
  void shouldWrapArabicLinesInReadingOrder() {
    const QStringList words{"واحد", "اثنان", "السلام", "أربعة", "خمسة", "ستة",
                            "سبعة", "لا", "تسعة", "عشرة", "١١", "12"};
    QTemporaryDir folder;

    const PdfProbe probe(writtenPdf(folder, textPage(words.join(u' '), 25)));

    const QList<PdfProbe::Word> printed = probe.words(1);
    QCOMPARE(rightToLeftReading(printed), words);
    QVERIFY(printed.first().box.top() < printed.last().box.top() - 10);
  }

  // Lam and alef make one glyph; written as the ligature's character, it reads back
  // from the PDF, whether it stands alone or joins the letter before.
  void shouldReadLamAlefBackFromThePdf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("read");  // what the reader finds, blanks left out

    QTest::newRow("alone") << "لا" << false << "لا";
    QTest::newRow("joined to the letter before") << "السلام عليكم" << false << "السلامعليكم";
    QTest::newRow("at a word's start, bold") << "سلام لأحمد" << true << "سلاملأحمد";
    QTest::newRow("with madda and hamza below") << "الآن لإصلاح" << false << "الآنلإصلاح";
    // (pdftotext puts a mark before its letter, so only what follows it is compared.)
    QTest::newRow("after a mark") << "سَلام" << true << "لام";
    QTest::newRow("Urdu, beside Latin and digits") << "لاہور Optics 042" << false << "لاہور";
  }

  void shouldReadLamAlefBackFromThePdf() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(QString, read);
    QTemporaryDir folder;

    const PdfProbe probe(writtenPdf(folder, textPage(text, 70, {.bold = bold})));

    QVERIFY2(withoutBlanksOrControls(probe.text(1)).contains(read), qPrintable(probe.text(1)));
  }

  // The ligature's character is the glyph the font forms from lam and alef, and the
  // letter before still joins it: the page looks as it did.
  void shouldDrawLamAlefAsTheFontJoinsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("alone") << "لا";
    QTest::newRow("joined") << "السلام";
    QTest::newRow("after seen at a word's start") << "سلام";
    QTest::newRow("with hamza above, after a mark") << "سَلأ";
  }

  void shouldDrawLamAlefAsTheFontJoinsIt() {
    QFETCH(QString, text);
    const PdfText composed = PdfTheme::get().buildText(text, {.pointSize = 14});
    const PdfText asTyped(text, {.font = composed.font(),
                                 .color = Qt::black,
                                 .alignment = composed.alignment(),
                                 .direction = composed.direction(),
                                 .maxLines = std::nullopt,
                                 .overflow = TextOverflow::Clip});
    QVERIFY(composed.text() != text);
    const auto drawn = [](const PdfText& shown) {
      QImage page = canvas();
      page.fill(Qt::white);
      QPainter painter(&page);
      shown.paint(painter, QRectF(0, 0, page.width(), page.height()));
      return page;
    };

    const QImage mine = drawn(composed);
    const QImage fonts = drawn(asTyped);

    int inked = 0;
    int differing = 0;
    for (int y = 0; y < mine.height(); ++y) {
      for (int x = 0; x < mine.width(); ++x) {
        const bool mineInked = qGray(mine.pixel(x, y)) < 128;
        inked += mineInked ? 1 : 0;
        differing += mineInked != (qGray(fonts.pixel(x, y)) < 128) ? 1 : 0;
      }
    }
    QVERIFY(inked > 500);
    QVERIFY2(differing * 50 < inked, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
  }

  // Only the theme's own fonts, as subsets embedded in the file: nothing is left to the
  // fonts of the machine that opens it.
  void shouldEmbedOnlyNotoSubsets() {
    QTemporaryDir folder;
    const PdfTheme& theme = PdfTheme::get();
    const plugins::PagedDocument page = rollPage([&theme](QPainter& painter, double millimetre) {
      const QRectF line(5 * millimetre, 5 * millimetre, 70 * millimetre, 8 * millimetre);
      theme.buildText(QStringLiteral("Varifocal 163.50"), {}).paint(painter, line);
      theme.buildText(QStringLiteral("Total"), {.bold = true}).paint(painter, line.translated(0, 10 * millimetre));
      theme.buildText(QStringLiteral("عينك نظر کی"), {}).paint(painter, line.translated(0, 20 * millimetre));
      theme.buildText(QStringLiteral("الإجمالي"), {.bold = true}).paint(painter, line.translated(0, 30 * millimetre));
    });

    const QString path = writtenPdf(folder, page);
    const PdfProbe probe(path);

    QCOMPARE(probe.fontsOtherThanNoto(), QStringList());
    QCOMPARE(probe.fonts().size(), 4);
    // The size shows they are subsets: Noto Sans alone is over 500 KB.
    QVERIFY(QFileInfo(path).size() < 60'000);
  }

  // Read back by a phone's reader: the squares are whole modules in the right places.
  void shouldDrawAQrCodeThatReadersDecode() {
    const QString content = QStringLiteral("AQ7YtNix2YPYqSDYp9mE2YbZiNixAg8zMTAxMjIzOTM1MDAwMDM=");
    const std::optional<QrSymbol> symbol = QrSymbol::encode(content);
    QVERIFY(symbol);
    QTemporaryDir folder;

    const PdfProbe probe(writtenPdf(folder, rollPage([&symbol](QPainter& painter, double millimetre) {
      symbol->paint(painter, QRectF(20 * millimetre, 10 * millimetre, 30 * millimetre, 30 * millimetre));
    })));

    QCOMPARE(probe.qrCodes(1), QList<QByteArray>{content.toLatin1()});
  }

  void shouldEncodeNoEmptyQrCode() { QVERIFY(!QrSymbol::encode(QString())); }

  void shouldKeepToItsLines_data() {
    QTest::addColumn<std::optional<int>>("maxLines");
    QTest::addColumn<TextOverflow>("overflow");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("withinTheBox");

    QTest::newRow("one line, clipped") << std::optional<int>(1) << TextOverflow::Clip << 1 << false;
    QTest::newRow("one line, ellipsis") << std::optional<int>(1) << TextOverflow::Ellipsis << 1 << true;
    QTest::newRow("two lines, ellipsis") << std::optional<int>(2) << TextOverflow::Ellipsis << 2 << true;
    QTest::newRow("no limit wraps it all") << std::optional<int>() << TextOverflow::Clip << 4 << true;
  }

  void shouldKeepToItsLines() {
    QFETCH(std::optional<int>, maxLines);
    QFETCH(TextOverflow, overflow);
    QFETCH(int, lines);
    QFETCH(bool, withinTheBox);
    QImage page = canvas();
    const PdfTextStyle style{.pointSize = 10};
    const PdfText word = PdfTheme::get().buildText(QStringLiteral("Varifocal"), style);
    const qreal lineHeight = word.size(&page, 10'000).height();
    const qreal box = word.naturalWidth(&page) * 1.5;
    const QString text = QStringLiteral("Varifocal Varifocal Varifocal Varifocal");

    const QSizeF laid =
        PdfTheme::get().buildText(text, style, {.maxLines = maxLines, .overflow = overflow}).size(&page, box);

    QCOMPARE(qRound(laid.height() / lineHeight), lines);
    QCOMPARE(laid.width() <= box, withinTheBox);
  }

  void shouldWritePagesOfTheExactSize_data() {
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<QSizeF>("points");

    QTest::newRow("label") << QPageSize(QSizeF(38, 25), QPageSize::Millimeter) << QSizeF(107.72, 70.87);
    QTest::newRow("73 mm roll") << QPageSize(QSizeF(73, 150), QPageSize::Millimeter) << QSizeF(206.93, 425.2);
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << QSizeF(595.28, 841.89);
  }

  // Qt counts pages in whole points; the pages keep their own size and their top left.
  void shouldWritePagesOfTheExactSize() {
    QFETCH(QPageSize, pageSize);
    QFETCH(QSizeF, points);
    QTemporaryDir folder;
    const plugins::PagedDocument document{
        .pageSize = pageSize,
        .pageCount = 3,
        .paintPage =
            [](QPainter& painter, int page) {
              const double millimetre = painter.device()->logicalDpiX() / 25.4;
              painter.fillRect(QRectF(0, 0, 5 * millimetre, 5 * millimetre), Qt::black);
              painter.setFont(PdfTheme::get().font({}));
              painter.drawText(QPointF(10 * millimetre, 10 * millimetre), QStringLiteral("Page %1").arg(page + 1));
            },
    };

    const QString path = writtenPdf(folder, document);
    QVERIFY(!path.isEmpty());

    const PdfProbe probe(path);
    const QList<QSizeF> sizes = probe.pageSizes();
    QCOMPARE(sizes.size(), 3);
    for (int page = 1; page <= 3; ++page) {
      QCOMPARE(qRound(sizes.at(page - 1).width() * 100), qRound(points.width() * 100));
      QCOMPARE(qRound(sizes.at(page - 1).height() * 100), qRound(points.height() * 100));
      QCOMPARE(probe.text(page).trimmed(), QStringLiteral("Page %1").arg(page));
      // The square painted at the page's corner starts at the page's corner.
      const QImage drawn = probe.render(page, 254).convertToFormat(QImage::Format_Grayscale8);
      QVERIFY(qGray(drawn.pixel(1, 1)) < 128);
      QVERIFY(qGray(drawn.pixel(48, 48)) < 128);
      QVERIFY(qGray(drawn.pixel(52, 52)) > 128);
    }
    QCOMPARE(qRound(points.width() / kPointsPerMillimetre),
             qRound(pageSize.size(QPageSize::Millimeter).width()));
  }

  void shouldRefuseAFileNotLaidOutAsQtWritesIt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no PDF") << QByteArray("hello");
    QTest::newRow("box not four numbers") << QByteArray("/MediaBox [0 0 108]\nstartxref\n0\n%%EOF\n");
    QTest::newRow("no cross-reference table") << QByteArray("/MediaBox [0 0 108 71]\nstartxref\n3\n%%EOF\n");
  }

  void shouldRefuseAFileNotLaidOutAsQtWritesIt() {
    QFETCH(QByteArray, file);
    QVERIFY(!PdfPageBox::exact(file, QSizeF(107.72, 70.87)));
  }

  void shouldWriteNothingForADocumentWithoutPages() {
    QVERIFY(!PdfDocumentWriter::write({.pageSize = QPageSize(QPageSize::A4), .pageCount = 0, .paintPage = {}}, {}));
  }
};

ZZ_TEST_ENTRY(documents_test) {
  QGuiApplication app(argc, argv);
  DocumentsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "documents_test.moc"
