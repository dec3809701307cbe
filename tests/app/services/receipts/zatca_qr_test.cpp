/*
 * Checks the text ZatcaQrGenerator builds from five values, first as Base64, then as decoded
 * tag-length-value records, and last after a trip through a QR symbol, a PDF page and a QR reader.
 * The tests that look inside a payload share records(), which marks a broken payload with a tag 0
 * entry, so that damage shows up as a failed comparison. The generator returns an optional, so a
 * payload is tested for presence before it is decoded.
 */
#include <utility>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdf_probe.h"
#include "services/documents/pdf_document_writer.h"
#include "services/documents/qr_symbol.h"
#include "services/receipts/zatca_qr_generator.h"
#include "test_entries.h"

namespace {

using Records = QList<std::pair<int, QByteArray>>;

// The TLV records of a payload, in the order they stand; a record cut short ends the list
// with tag 0.
Records records(const QString& base64) {
  // By default fromBase64 skips characters outside the alphabet, so a malformed payload shows up
  // here as wrong records and not as an error.
  const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
  Records found;
  for (qsizetype at = 0; at < bytes.size();) {
    // The cast matters because char may be signed: a length of 200 would otherwise read as -56.
    // The -1 stands for a tag with no length byte behind it.
    const qsizetype length = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes.at(at + 1)) : -1;
    // Without this check mid() would quietly return a shorter value. Four bytes that start with
    // tag 1 and length 3 need 0 + 2 + 3 = 5 bytes, so they end the list.
    if (length < 0 || at + 2 + length > bytes.size()) {
      found.append(std::pair<int, QByteArray>(0, QByteArray()));
      break;
    }
    found.append(std::pair<int, QByteArray>(bytes.at(at), bytes.mid(at + 2, length)));
    // A value of three bytes moves the position by five. An empty value still moves it by two, so
    // the loop always ends.
    at += 2 + length;
  }
  return found;
}

}  // namespace

// The ZATCA e-invoice QR content, and its QR code as phone readers see it on the page.
class ZatcaQrTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldEncodeTheFiveRecordsInTagOrder_data() {
    QTest::addColumn<QString>("sellerName");
    QTest::addColumn<QString>("base64");

    QTest::newRow("five empty values") << QString() << QStringLiteral("AQACAAMABAAFAA==");
    QTest::newRow("seller abc") << QStringLiteral("abc") << QStringLiteral("AQNhYmMCAAMABAAFAA==");
    // Expects the same text as the row above: the blanks go before the length is measured.
    QTest::newRow("whitespace around is not counted") << QStringLiteral(" \tabc \n")
                                                      << QStringLiteral("AQNhYmMCAAMABAAFAA==");
  }

  void shouldEncodeTheFiveRecordsInTagOrder() {
    QFETCH(QString, sellerName);
    QFETCH(QString, base64);

    const std::optional<QString> payload =
        ZatcaQrGenerator::generateQrBase64(QString(), QString(), sellerName, QString(), QString());

    QCOMPARE(payload, std::optional<QString>(base64));
  }

  // The callers pass the time stamp first; the records still stand in tag order.
  void shouldWriteEachValueUnderItsOwnTag() {
    // The five values all differ, so two swapped fields would show. The seller is the third
    // argument but stands under tag 1, and the time stamp comes first but stands under tag 3.
    const std::optional<QString> payload = ZatcaQrGenerator::generateQrBase64(
        QStringLiteral("2024-03-05T14:07:09.000"), QStringLiteral("163.00"), QStringLiteral(" متجر النور  للبصريات "),
        QStringLiteral("310122393500003"), QStringLiteral("21.26"));

    QVERIFY(payload);
    QVERIFY(!payload->contains(u'\n'));
    // The outer blanks are gone, while the double blank inside the name stays.
    const Records expected{{1, QStringLiteral("متجر النور  للبصريات").toUtf8()},
                           {2, "310122393500003"},
                           {3, "2024-03-05T14:07:09.000"},
                           {4, "163.00"},
                           {5, "21.26"}};
    QCOMPARE(records(*payload), expected);
  }

  void shouldAcceptAValueOfAtMost255Bytes_data() {
    QTest::addColumn<QString>("sellerName");
    QTest::addColumn<QString>("vatAmount");
    QTest::addColumn<int>("sellerBytes");

    QTest::newRow("255 Latin letters") << QStringLiteral("a").repeated(255) << QString() << 255;
    // Arabic letters take two bytes each: 127 of them are 254 bytes.
    QTest::newRow("127 Arabic letters") << QStringLiteral("م").repeated(127) << QString() << 254;
    // The -1 means that no payload is expected. 256 is the first length that one byte cannot hold.
    QTest::newRow("256 Latin letters") << QStringLiteral("a").repeated(256) << QString() << -1;
    QTest::newRow("128 Arabic letters") << QStringLiteral("م").repeated(128) << QString() << -1;
    // The long value is the last argument here, so the limit has to hold for a late record too,
    // after a seller that fits.
    QTest::newRow("the last field too long") << QStringLiteral("abc") << QStringLiteral("9").repeated(256) << -1;
  }

  // A value too long for its length byte gives no payload rather than a wrong one.
  void shouldAcceptAValueOfAtMost255Bytes() {
    QFETCH(QString, sellerName);
    QFETCH(QString, vatAmount);
    QFETCH(int, sellerBytes);
    if (sellerBytes < 0) {
      // This must come before the call. QTest fails the test if the announced warning never
      // arrives, so the message is required and not just tolerated. 128 Arabic letters also make
      // 256 bytes.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No ZATCA QR code: the .* is 256 bytes")));
    }

    const std::optional<QString> payload =
        ZatcaQrGenerator::generateQrBase64(QString(), QString(), sellerName, QString(), vatAmount);

    QCOMPARE(payload.has_value(), sellerBytes >= 0);
    if (payload) {
      const QByteArray bytes = QByteArray::fromBase64(payload->toLatin1());
      // Byte 0 is the first tag and byte 1 its length. Both sides are cast so that 255 is compared
      // as 255.
      QCOMPARE(static_cast<unsigned char>(bytes.at(1)), static_cast<unsigned char>(sellerBytes));
      QCOMPARE(records(*payload).first().second, sellerName.toUtf8());
      // Values left empty still get their records.
      QCOMPARE(records(*payload).size(), 5);
    }
  }

  // Drawn on a receipt-wide PDF page, read back by zbarimg from a 300 dpi picture.
  void shouldPrintAQrCodeThatReadsBackAsThePayload() {
    const std::optional<QString> payload = ZatcaQrGenerator::generateQrBase64(
        QStringLiteral("2024-03-05T14:07:09.000"), QStringLiteral("1630.50"), QStringLiteral("متجر النور للبصريات"),
        QStringLiteral("310122393500003"), QStringLiteral("212.67"));
    QVERIFY(payload);
    const std::optional<QrSymbol> symbol = QrSymbol::encode(*payload);
    QVERIFY(symbol);
    const plugins::PagedDocument page{
        .pageSize = QPageSize(QSizeF(80, 60), QPageSize::Millimeter),
        .pageCount = 1,
        .paintPage =
            [&symbol](QPainter& painter, int) {
              // Converts millimetres to the painter's units: at 300 dpi one millimetre is about
              // 11.8 units, and the 36 mm symbol about 425.
              const double millimetre = painter.device()->logicalDpiX() / 25.4;
              // 22 + 36 + 22 mm fill the 80 mm width, which centres the symbol. QR readers need
              // the blank margin around it.
              symbol->paint(painter, QRectF(22 * millimetre, 10 * millimetre, 36 * millimetre, 36 * millimetre));
            },
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qr.pdf"));
    QFile file(path);
    const std::optional<QByteArray> pdf = PdfDocumentWriter::write(page, QStringLiteral("Receipt"));
    // The order of the operands matters: the optional is tested before it is dereferenced, and the
    // file is opened before it is written.
    QVERIFY(pdf && file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size());
    // Closing flushes buffered bytes, so the probe finds the whole file under the path.
    file.close();

    const QList<QByteArray> read = PdfProbe(path).qrCodes(1);

    QCOMPARE(read.size(), 1);
    const Records values = records(QString::fromLatin1(read.first()));
    // A failed QCOMPARE leaves the test, which keeps the at() calls below within the list.
    QCOMPARE(values.size(), 5);
    QCOMPARE(QString::fromUtf8(values.at(0).second), QStringLiteral("متجر النور للبصريات"));
    QCOMPARE(values.at(1).second, QByteArray("310122393500003"));
    QCOMPARE(values.at(2).second, QByteArray("2024-03-05T14:07:09.000"));
    QCOMPARE(values.at(3).second, QByteArray("1630.50"));
    QCOMPARE(values.at(4).second, QByteArray("212.67"));
  }
};

// The application object has to exist before the tests paint, and painting belongs to Qt GUI,
// hence QGuiApplication.
ZZ_TEST_ENTRY(zatca_qr_test) {
  QGuiApplication app(argc, argv);
  ZatcaQrTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "zatca_qr_test.moc"
