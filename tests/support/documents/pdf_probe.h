#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Points in a millimetre, as PDF pages measure them.
inline constexpr double kPointsPerMillimetre = 72 / 25.4;

// Reads a PDF file with the tools other programs read it with (poppler's pdfinfo,
// pdftotext, pdffonts and pdftoppm, and zbarimg), so a test sees what they see. A tool
// that is missing or fails makes the test fail with what it said.
class PdfProbe {
 public:
  // A word as pdftotext -bbox finds it: its text (NFKC) and its box in points.
  struct Word {
    QString text;
    QRectF box;
  };

  explicit PdfProbe(QString pdfPath);

  // Each page's size in points, in page order.
  QList<QSizeF> pageSizes() const;
  // The text of one page (counted from 1), or of all pages for 0, normalised (NFKC)
  // so that Arabic presentation forms compare equal to the letters typed.
  QString text(int page = 0) const;
  // The text of one page as `pdftotext -layout` places it: each line's words in their
  // columns, as a reader copying the page sees it; normalised (NFKC) as text().
  QString layoutText(int page) const;
  // The names of the fonts embedded.
  QStringList fonts() const;
  // The names of the fonts pdffonts lists as not embedded.
  QStringList fontsNotEmbedded() const;
  // The names of the fonts pdffonts lists that are not embedded subsets of the Noto
  // fonts the documents carry: any other is one the reader's machine must supply.
  QStringList fontsOtherThanNoto() const;
  // The words of one page (counted from 1), as pdftotext lists them, an Arabic word's
  // glyphs joined again.
  QList<Word> words(int page) const;
  // How many pictures pdfimages finds on one page: drawn lines and shapes are none.
  int pictureCount(int page) const;
  // The page drawn at `dpi` dots per inch.
  QImage render(int page, int dpi) const;
  // The Code 128 symbols zbarimg finds on the page drawn at 300 dpi.
  QStringList code128(int page) const;
  // The QR codes zbarimg finds on the page drawn at 300 dpi, each as it is encoded.
  QList<QByteArray> qrCodes(int page) const;

  // Runs a tool; its standard output, or a failure of the running test.
  static QByteArray run(const QString& program, const QStringList& arguments);

 private:
  QString path_;
};
