#include "services/documents/pdf_theme.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QtDebug>

#include "services/documents/lam_alef_ligatures.h"

namespace {

// The family of a font file of the assets; `fallback` when the file cannot be used,
// which leaves the system's font of that name, if it has one.
QString loadFamily(const char* fileName, const char* fallback) {
  QFile file(QStringLiteral("assets:fonts/") + QLatin1String(fileName));
  const int id = file.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(file.readAll()) : -1;
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) {
    qWarning("⚠️ Document font %s could not be loaded; using the system's %s", fileName, fallback);
    return QString::fromLatin1(fallback);
  }
  return families.first();
}

}  // namespace

PdfTheme::PdfTheme(Families families) : families_(std::move(families)) {}

PdfTheme::Families PdfTheme::loadFamilies() {
  return {
      .regular = loadFamily("NotoSans-Regular.ttf", "Noto Sans"),
      .bold = loadFamily("NotoSans-Bold.ttf", "Noto Sans"),
      .arabic = loadFamily("NotoNaskhArabic-Regular.ttf", "Noto Naskh Arabic"),
      .arabicBold = loadFamily("NotoNaskhArabic-Bold.ttf", "Noto Naskh Arabic"),
  };
}

const PdfTheme& PdfTheme::get() {
  static const PdfTheme theme(loadFamilies());
  return theme;
}

QFont PdfTheme::font(const PdfTextStyle& style) const {
  QFont font;
  // No further family: a character neither font has comes from Qt's own fallback,
  // which embeds the font it takes like any other.
  font.setFamilies({style.bold ? families_.bold : families_.regular,
                    style.bold ? families_.arabicBold : families_.arabic});
  font.setPointSizeF(style.pointSize);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

PdfText PdfTheme::buildText(const QString& text, const PdfTextStyle& style, const PdfTextOptions& options) const {
  const bool arabic = holdsArabic(text);
  const Qt::Alignment alignment = options.textAlign.value_or(arabic ? Qt::AlignRight : Qt::AlignLeft);
  // Lam-alef as the ligature's own character, so that it reads back from the PDF.
  return PdfText(arabic ? LamAlefLigatures::composed(text) : text,
                 {.font = font(style),
                  .color = style.color,
                  .alignment = alignment,
                  .direction = arabic ? Qt::RightToLeft : Qt::LeftToRight,
                  .maxLines = options.maxLines,
                  .overflow = options.overflow});
}

bool PdfTheme::holdsArabic(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(),
                     [](QChar character) { return character.unicode() >= 0x0600 && character.unicode() <= 0x06FF; });
}
