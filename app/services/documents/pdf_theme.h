#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

#include "services/documents/pdf_text.h"

// The type of a text in a printed document.
struct PdfTextStyle {
  qreal pointSize = 10;
  bool bold = false;
  bool italic = false;
  QColor color = Qt::black;
};

// How `PdfTheme::buildText` lays a text out. Every member has an initialiser, so any of
// them may be left out of a designated initialiser.
struct PdfTextOptions {
  std::optional<int> maxLines{};
  TextOverflow overflow = TextOverflow::Clip;
  // Without one, a text holding Arabic script is aligned right, any other left.
  std::optional<Qt::Alignment> textAlign{};
};

// The fonts of printed documents: Noto Sans as base and bold, Noto Naskh Arabic as the
// fallback for Arabic script. The four files come from the assets ("assets:fonts/...")
// and are read once, because the system's default font cannot shape Urdu. Every text
// goes in logical order: Qt shapes Arabic (HarfBuzz) and orders mixed text with the
// Unicode bidirectional algorithm, also across wrapped lines. Reversing a text before
// would turn Arabic-Indic numbers around and leave Latin words out of place.
class PdfTheme {
 public:
  // Built on the first call, then shared. Needs the GUI application (font database).
  static const PdfTheme& get();

  // The style's font with the theme's families in fallback order.
  QFont font(const PdfTextStyle& style) const;
  // A text holding Arabic script reads right to left as a whole paragraph; any other left
  // to right.
  PdfText buildText(const QString& text, const PdfTextStyle& style, const PdfTextOptions& options = {}) const;

  // Whether the text holds a character of the Arabic block (U+0600 to U+06FF).
  static bool holdsArabic(const QString& text);

 private:
  struct Families {
    QString regular;
    QString bold;
    QString arabic;
    QString arabicBold;
  };

  explicit PdfTheme(Families families);
  static Families loadFamilies();

  Families families_;
};
