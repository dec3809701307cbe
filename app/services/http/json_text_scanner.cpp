/*
 * Reads a JSON text in one forward pass, moving a single cursor and reporting each value to the
 * events as soon as it is complete. run() tracks nested containers on a stack of its own instead
 * of recursing, and hands the rest to scalar() and memberName(). Both gather quoted text in one
 * shared buffer, which the next quoted text clears, so an event must take what it wants before it
 * returns. A syntax error or an event that answers false ends the scan; events already delivered
 * are not taken back.
 */
#include "services/http/json_text_scanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Bytes a quoted text holds as they are: ASCII that is neither a control character, a
// quote nor a backslash.
constexpr std::array<bool, 256> kPlainTextBytes = [] {
  std::array<bool, 256> plain{};
  // Bytes from 0x80 up stay false, so that quoted() stops at them and has multiByte() check them.
  for (int byte = 0x20; byte < 0x80; ++byte) {
    plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
  }
  return plain;
}();

// Plain char may be signed: without the cast 0xEF could compare as a negative number, or index a
// table out of bounds.
unsigned char byteAt(const char* at) { return static_cast<unsigned char>(*at); }

bool isJsonDigit(char c) { return c >= '0' && c <= '9'; }

// A real too small or too large for a double, as the C library reads it: a zero of its
// sign or an infinity. The library reads the decimal point of the process's locale.
double beyondRange(std::string number) {
  const char point = *std::localeconv()->decimal_point;
  // In a locale with a decimal comma, strtod would stop at the point and read "1.5e400" as 1,
  // which would pass as finite.
  std::replace(number.begin(), number.end(), '.', point);
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

JsonTextScanner::JsonTextScanner(std::string_view json, Events& events)
    : at_(json.data()), end_(json.data() + json.size()), events_(events) {}

bool JsonTextScanner::scan(std::string_view json, Events& events) { return JsonTextScanner(json, events).run(); }

bool JsonTextScanner::run() {
  if (!skipByteOrderMark()) {
    return false;
  }
  // Each turn reads one value, or the opening of a container. For [1,{}] the turns read the
  // opening bracket, the 1, and the empty object, which is closed within its own turn.
  for (;;) {
    // A value is due.
    skipBlanks();
    if (at_ == end_) {
      return false;
    }
    const char opening = *at_;
    if (opening == '{' || opening == '[') {
      ++at_;
      const bool object = opening == '{';
      if (!(object ? events_.startObject() : events_.startArray())) {
        return false;
      }
      open_.push_back(object);
      skipBlanks();
      if (!take(object ? '}' : ']')) {
        if (object && !memberName()) {
          return false;
        }
        // The first value inside is due now; the loop below would look for a comma or a closing
        // bracket instead.
        continue;
      }
      open_.pop_back();
      if (!(object ? events_.endObject() : events_.endArray())) {
        return false;
      }
    } else if (!scalar()) {
      return false;
    }
    // A value is done: close the containers it ends, or go on to the next member.
    for (;;) {
      skipBlanks();
      if (open_.empty()) {
        // Only blanks may follow the outermost value: "1 2" is refused here, although the event
        // for 1 has already gone out.
        return at_ == end_;
      }
      const bool object = open_.back();
      if (take(',')) {
        if (object && !memberName()) {
          return false;
        }
        // A comma demands another value, so "[1,]" fails on the next turn, when number() meets the
        // bracket.
        break;
      }
      if (!take(object ? '}' : ']')) {
        return false;
      }
      open_.pop_back();
      if (!(object ? events_.endObject() : events_.endArray())) {
        return false;
      }
    }
  }
}

bool JsonTextScanner::skipByteOrderMark() {
  if (at_ == end_ || byteAt(at_) != 0xEF) {
    return true;
  }
  // No JSON value starts with 0xEF, so an incomplete mark is refused at once.
  if (end_ - at_ < 3 || byteAt(at_ + 1) != 0xBB || byteAt(at_ + 2) != 0xBF) {
    return false;
  }
  at_ += 3;
  return true;
}

void JsonTextScanner::skipBlanks() {
  while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
    ++at_;
  }
}

bool JsonTextScanner::take(char expected) {
  if (at_ == end_ || *at_ != expected) {
    return false;
  }
  ++at_;
  return true;
}

// Needs at least one byte left, which run() has checked. The event is sent only once the value's
// syntax holds, and an unknown first character ends up in number(), which refuses it.
bool JsonTextScanner::scalar() {
  switch (*at_) {
    case '"':
      ++at_;
      return quoted() && events_.string(buffer_);
    case 't':
      return literal("true") && events_.boolean(true);
    case 'f':
      return literal("false") && events_.boolean(false);
    case 'n':
      return literal("null") && events_.null();
    default:
      return number();
  }
}

bool JsonTextScanner::memberName() {
  skipBlanks();
  if (!take('"') || !quoted() || !events_.key(buffer_)) {
    return false;
  }
  skipBlanks();
  return take(':');
}

bool JsonTextScanner::literal(std::string_view word) {
  // substr() clips at the end of the text, so a cut-off "tru" compares unequal and nothing past
  // the end is read.
  if (std::string_view(at_, static_cast<std::size_t>(end_ - at_)).substr(0, word.size()) != word) {
    return false;
  }
  at_ += word.size();
  return true;
}

bool JsonTextScanner::number() {
  const char* const start = at_;
  const bool negative = take('-');
  if (at_ == end_ || !isJsonDigit(*at_)) {
    return false;
  }
  // A leading zero stands alone: "01" is a zero followed by a stray digit.
  if (*at_++ != '0') {
    while (at_ != end_ && isJsonDigit(*at_)) {
      ++at_;
    }
  }
  bool whole = true;
  if (take('.')) {
    whole = false;
    if (at_ == end_ || !isJsonDigit(*at_)) {
      return false;
    }
    while (at_ != end_ && isJsonDigit(*at_)) {
      ++at_;
    }
  }
  if (take('e') || take('E')) {
    whole = false;
    if (!take('+')) {
      take('-');
    }
    if (at_ == end_ || !isJsonDigit(*at_)) {
      return false;
    }
    while (at_ != end_ && isJsonDigit(*at_)) {
      ++at_;
    }
  }
  // The spelling decides the type: "1" is an integer and "1.0" a real. 18446744073709551615 still
  // fits the unsigned type; one more makes from_chars fail, and the digits are read again as a
  // real.
  if (whole) {
    if (negative) {
      std::int64_t signedWhole = 0;
      if (std::from_chars(start, at_, signedWhole).ec == std::errc()) {
        return events_.integer(signedWhole);
      }
    } else {
      std::uint64_t unsignedWhole = 0;
      if (std::from_chars(start, at_, unsignedWhole).ec == std::errc()) {
        return events_.unsignedInteger(unsignedWhole);
      }
    }
    // Beyond 64 bits: read as a real.
  }
  double real = 0;
  // from_chars reports the same error for 1e-400 and 1e400 and leaves `real` untouched, so the C
  // library has to tell them apart: the first becomes zero and is accepted, the second infinity
  // and is refused below.
  if (std::from_chars(start, at_, real).ec == std::errc::result_out_of_range) {
    real = beyondRange(std::string(start, at_));
  }
  return std::isfinite(real) && events_.real(real);
}

bool JsonTextScanner::quoted() {
  buffer_.clear();
  for (;;) {
    const char* plainEnd = at_;
    while (plainEnd != end_ && kPlainTextBytes[byteAt(plainEnd)]) {
      ++plainEnd;
    }
    // Plain bytes are copied a whole run at a time; the run may be empty, as between two escapes.
    buffer_.append(at_, static_cast<std::size_t>(plainEnd - at_));
    at_ = plainEnd;
    if (at_ == end_) {
      return false;
    }
    const unsigned char next = byteAt(at_);
    if (next == '"') {
      ++at_;
      return true;
    }
    if (next < 0x20) {
      return false;
    }
    // What is left is a backslash or a byte from 0x80 up. Both helpers move the cursor past what
    // they accept, so the loop always advances.
    if (!(next == '\\' ? escape() : multiByte())) {
      return false;
    }
  }
}

// Starts on the backslash itself, and appends the decoded character to the buffer.
bool JsonTextScanner::escape() {
  ++at_;
  if (at_ == end_) {
    return false;
  }
  const char code = *at_++;
  switch (code) {
    case '"':
    case '\\':
    case '/':
      buffer_.push_back(code);
      return true;
    case 'b':
      buffer_.push_back('\b');
      return true;
    case 'f':
      buffer_.push_back('\f');
      return true;
    case 'n':
      buffer_.push_back('\n');
      return true;
    case 'r':
      buffer_.push_back('\r');
      return true;
    case 't':
      buffer_.push_back('\t');
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  std::uint32_t unit = 0;
  // A low surrogate may not come first, since it means nothing without the high one before it.
  if (!hexQuad(unit) || (unit >= 0xDC00 && unit <= 0xDFFF)) {
    return false;
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // A high surrogate only with its low one right after it.
    std::uint32_t low = 0;
    if (!take('\\') || !take('u') || !hexQuad(low) || low < 0xDC00 || low > 0xDFFF) {
      return false;
    }
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUtf8(unit);
  return true;
}

bool JsonTextScanner::hexQuad(std::uint32_t& unit) {
  // Checked once for all four digits, so the loop can read without looking for the end.
  if (end_ - at_ < 4) {
    return false;
  }
  unit = 0;
  for (int digit = 0; digit < 4; ++digit) {
    const char c = *at_++;
    const int value = isJsonDigit(c)          ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (value < 0) {
      return false;
    }
    // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 0xE, then 0xE9.
    unit = unit << 4 | static_cast<std::uint32_t>(value);
  }
  return true;
}

bool JsonTextScanner::multiByte() {
  // The well-formed sequences of Unicode's table 3-7: no overlong forms, no surrogates,
  // nothing beyond U+10FFFF.
  const unsigned char lead = byteAt(at_);
  int more = 0;
  // Only the second byte's range depends on the lead. After E0 or F0 a lower one would be an
  // overlong form, after ED a higher one would be a surrogate, and after F4 it would pass
  // U+10FFFF.
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    secondLow = lead == 0xE0 ? 0xA0 : 0x80;
    secondHigh = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    secondLow = lead == 0xF0 ? 0x90 : 0x80;
    secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return false;
  }
  // The lead byte counts too: with two followers, three bytes must be left.
  if (end_ - at_ <= more) {
    return false;
  }
  for (int i = 1; i <= more; ++i) {
    const unsigned char follower = byteAt(at_ + i);
    const unsigned char low = i == 1 ? secondLow : 0x80;
    const unsigned char high = i == 1 ? secondHigh : 0xBF;
    if (follower < low || follower > high) {
      return false;
    }
  }
  buffer_.append(at_, static_cast<std::size_t>(more + 1));
  at_ += more + 1;
  return true;
}

// Puts the top bits in the lead byte and six bits in each follower: U+00E9 becomes C3 A9, and
// U+1F600 becomes F0 9F 98 80. escape() has already ruled out surrogates.
void JsonTextScanner::appendUtf8(std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    buffer_.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    buffer_.push_back(static_cast<char>(0xC0 | codePoint >> 6));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    buffer_.push_back(static_cast<char>(0xE0 | codePoint >> 12));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    buffer_.push_back(static_cast<char>(0xF0 | codePoint >> 18));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    buffer_.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}
