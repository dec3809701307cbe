#include "services/documents/lam_alef_ligatures.h"

namespace {

constexpr char16_t kLam = u'\u0644';
constexpr char16_t kZeroWidthJoiner = u'\u200D';

// The isolated form of lam with `alef`; the form joined to the letter before is the next
// character. Zero for a character that is no alef of such a ligature.
char16_t isolatedLigature(QChar alef) {
  switch (alef.unicode()) {
    case u'\u0622':  // with madda above
      return u'\uFEF5';
    case u'\u0623':  // with hamza above
      return u'\uFEF7';
    case u'\u0625':  // with hamza below
      return u'\uFEF9';
    case u'\u0627':
      return u'\uFEFB';
    default:
      return 0;
  }
}

// Whether the letter before `index` joins the letter at `index`; marks between them are
// passed over, as shaping does.
bool joinsFromBefore(const QString& text, qsizetype index) {
  for (qsizetype before = index - 1; before >= 0; --before) {
    switch (text.at(before).joiningType()) {
      case QChar::Joining_Transparent:
        continue;
      case QChar::Joining_Dual:
      case QChar::Joining_Left:
      case QChar::Joining_Causing:
        return true;
      default:
        return false;
    }
  }
  return false;
}

}  // namespace

QString LamAlefLigatures::composed(const QString& text) {
  if (!text.contains(kLam)) {
    return text;
  }
  QString result;
  result.reserve(text.size() + 4);
  for (qsizetype index = 0; index < text.size(); ++index) {
    const char16_t ligature =
        text.at(index) == kLam && index + 1 < text.size() ? isolatedLigature(text.at(index + 1)) : 0;
    if (ligature == 0) {
      result += text.at(index);
      continue;
    }
    if (joinsFromBefore(text, index)) {
      // The ligature's character joins nothing by itself: the joiner makes the letter
      // before take its joining form.
      result += QChar(kZeroWidthJoiner);
      result += QChar(char16_t(ligature + 1));
    } else {
      result += QChar(ligature);
    }
    ++index;
  }
  return result;
}
