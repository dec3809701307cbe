/*
 * Writes numbers the way a locale shows them and reads back what a user types. format() starts
 * from a plain ASCII number, then adds grouping and the locale's decimal point, digits and sign.
 * parse() first reduces the text to ASCII digits, tries the locale's own separators in
 * parseLocal(), and falls back to the form with "," groups and a "." point. Both paths end in
 * finiteNumber(), and text that fits neither form gives no value.
 */
#include "l10n/number_pattern.h"

#include <charconv>
#include <cmath>
#include <string>

#include <QRegularExpression>

#include "math/fixed_point.h"

namespace {

bool isDirectionMark(QChar c) {
  const char16_t code = c.unicode();
  return code == 0x200E || code == 0x200F || code == 0x061C || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// Direction marks dropped, every decimal digit as its ASCII digit, the minus sign as "-".
QString normalised(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  for (const QChar c : text) {
    if (isDirectionMark(c)) {
      continue;
    }
    if (c.isDigit()) {
      plain += QChar(u'0' + c.digitValue());
    } else if (c == QChar(0x2212)) {
      plain += QLatin1Char('-');
    } else {
      plain += c;
    }
  }
  return plain.trimmed();
}

// from_chars ignores the system locale and stops at the first character it cannot use; demanding
// that it reach the end refuses trailing text, and an overflow such as "1e999" comes back as an
// error.
std::optional<double> finiteNumber(const std::string& ascii) {
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isBlank(QChar c) { return c.isSpace(); }

}  // namespace

NumberPattern::NumberPattern(QLocale locale, int minDecimals, int maxDecimals)
    : locale_(std::move(locale)), minDecimals_(minDecimals), maxDecimals_(maxDecimals) {}

// Separators fall where a multiple of three digits remains: "1234567" gets one before the 2 and
// one before the 5. It counts every character as a digit, so format() takes the sign off first.
QString NumberPattern::groupedDigits(const QString& digits) const {
  QString grouped;
  const qsizetype count = digits.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) {
      grouped += locale_.groupSeparator();
    }
    grouped += digits.at(i);
  }
  return grouped;
}

QString NumberPattern::format(double value) const {
  if (!std::isfinite(value)) {
    return locale_.toString(value);
  }
  QString ascii = QString::fromStdString(fixed_point::write(value, maxDecimals_));
  const bool negative = ascii.startsWith(QLatin1Char('-'));
  if (negative) {
    ascii.remove(0, 1);
  }
  const qsizetype point = ascii.indexOf(QLatin1Char('.'));
  QString whole = point < 0 ? ascii : ascii.left(point);
  QString fraction = point < 0 ? QString() : ascii.mid(point + 1);
  // With minDecimals_ 0 a fraction "50" becomes "5", and "00" vanishes together with its decimal
  // point; with 2 both stay.
  while (fraction.size() > minDecimals_ && fraction.endsWith(QLatin1Char('0'))) {
    fraction.chop(1);
  }
  QString text = groupedDigits(whole);
  if (!fraction.isEmpty()) {
    text += locale_.decimalPoint() + fraction;
  }
  const QChar zero = locale_.zeroDigit().at(0);
  // The locale's digits follow its zero in order, so adding a digit's value gives its character:
  // from the Arabic zero U+0660, 3 becomes U+0663.
  if (zero != QLatin1Char('0')) {
    for (QChar& c : text) {
      if (c.isDigit() && c.unicode() < 0x80) {
        c = QChar(zero.unicode() + (c.unicode() - u'0'));
      }
    }
  }
  return negative ? locale_.negativeSign() + text : text;
}

std::optional<double> NumberPattern::parse(const QString& text) const {
  return parse(text, Groups::allowed);
}

std::optional<double> NumberPattern::parseUngrouped(const QString& text) const {
  return parse(text, Groups::refused);
}

std::optional<double> NumberPattern::parse(const QString& text, Groups grouping) const {
  const QString plain = normalised(text);
  // The locale's reading wins: with groups allowed, a German "1.500" is 1500. "1.50" fails there,
  // its last group being too short, and is then read as 1.5.
  if (const auto local = parseLocal(plain, grouping)) {
    return local;
  }
  // A "," only between groups of three: "1500,50" could be either of two amounts.
  static const QRegularExpression grouped(
      QStringLiteral(R"(^[+-]?((\d{1,3}(,\d{3})+|\d+)(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
  static const QRegularExpression ungrouped(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
  const QRegularExpression& ascii = grouping == Groups::allowed ? grouped : ungrouped;
  // Arabic writes its own thousands and decimal separators.
  QString withCommas = plain;
  withCommas.replace(QChar(0x066C), QLatin1Char(',')).replace(QChar(0x066B), QLatin1Char('.'));
  if (!ascii.match(withCommas).hasMatch()) {
    return std::nullopt;
  }
  const QString withoutCommas = withCommas.remove(QLatin1Char(','));
  std::string digits = withoutCommas.toStdString();
  // The match has ensured at least one digit, so front() has a character to read.
  if (digits.front() == '+') {
    digits.erase(0, 1);  // from_chars reads a minus only
  }
  return finiteNumber(digits);
}

// Sign, whole digits in groups of three apart from the first (or not grouped at all), then
// the decimal separator and the decimals.
std::optional<double> NumberPattern::parseLocal(const QString& text, Groups grouping) const {
  const QString group = locale_.groupSeparator();
  const QString point = locale_.decimalPoint();
  // A locale that groups with a blank accepts any blank there.
  const bool blankGroups = group.size() == 1 && isBlank(group.at(0));
  std::string ascii;
  qsizetype at = 0;
  if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+') ||
                           QStringView(text).mid(at).startsWith(locale_.negativeSign()))) {
    const bool minus = text.at(at) != QLatin1Char('+');
    at += text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+') ? 1 : locale_.negativeSign().size();
    if (minus) {
      ascii += '-';
    }
  }
  int run = 0;     // digits since the last group separator
  int groups = 0;  // group separators seen
  bool anyDigit = false;
  for (; at < text.size(); ++at) {
    const QChar c = text.at(at);
    if (c.isDigit()) {
      ascii += static_cast<char>(c.unicode());
      ++run;
      anyDigit = true;
      continue;
    }
    const bool isGroup = grouping == Groups::allowed &&
                         (QStringView(text).mid(at).startsWith(group) || (blankGroups && isBlank(c)));
    // The first group holds one to three digits and the later ones exactly three: where ","
    // groups, "12,345" passes and "1234,567" stops here.
    if (isGroup && run > 0 && (groups == 0 ? run <= 3 : run == 3)) {
      ++groups;
      run = 0;
      // The loop's own ++at steps over the last character of the separator.
      at += (blankGroups && isBlank(c) ? 1 : group.size()) - 1;
      continue;
    }
    break;
  }
  // Refuses a last group that is too short or too long, such as "1,50" where "," groups.
  if (groups > 0 && run != 3) {
    return std::nullopt;
  }
  if (at < text.size()) {
    if (!QStringView(text).mid(at).startsWith(point)) {
      return std::nullopt;
    }
    at += point.size();
    ascii += '.';
    for (; at < text.size(); ++at) {
      if (!text.at(at).isDigit()) {
        return std::nullopt;
      }
      ascii += static_cast<char>(text.at(at).unicode());
      anyDigit = true;
    }
  }
  // An empty text, a lone sign or a lone decimal separator has no digit and gives no value.
  return anyDigit ? finiteNumber(ascii) : std::nullopt;
}
