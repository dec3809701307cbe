/*
 * Converts UTF-16 to UTF-8 and checks UTF-8 bytes. The encoder picks a sequence length from the
 * code point; the checker goes the other way, rebuilding the code point from the bytes and then
 * testing its range. Both rely on the surrogate bounds below.
 */
#include "utf8_conversion.h"

#include <cstddef>

namespace host {
namespace {

constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr char32_t kCodePointLast = 0x10FFFF;

bool isSurrogate(char32_t value) { return value >= kHighSurrogateFirst && value <= kSurrogateLast; }
bool isHighSurrogate(char32_t value) { return value >= kHighSurrogateFirst && value < kLowSurrogateFirst; }
bool isLowSurrogate(char32_t value) { return value >= kLowSurrogateFirst && value <= kSurrogateLast; }

// Expects a code point up to 0x10FFFF that is no surrogate, and checks neither. For example,
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < kSupplementaryFirst) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// How a lead byte opens a sequence: its total length, the payload bits it
// carries and the smallest code point that may use this length.
struct LeadByte {
  std::size_t length;
  char32_t payload;
  char32_t smallest;
};

constexpr LeadByte kInvalidLead{0, 0, 0};

// Stray continuation bytes (0x80 to 0xBF) and 0xF8 upward match no pattern and get length 0. 0xC0,
// 0xC1 and 0xF5 to 0xF7 do match, and are left to the caller's range test.
LeadByte describeLead(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return {2, static_cast<char32_t>(lead & 0x1F), 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, static_cast<char32_t>(lead & 0x0F), 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, static_cast<char32_t>(lead & 0x07), kSupplementaryFirst};
  return kInvalidLead;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    // Pairs are consumed whole below, so a low surrogate met here has no high one before it.
    if (isLowSurrogate(unit)) return {};
    if (!isHighSurrogate(unit)) {
      appendUtf8(utf8, unit);
      continue;
    }
    if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) return {};
    const char32_t low = text[++i];
    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    appendUtf8(utf8, kSupplementaryFirst + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
  }
  return utf8;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const LeadByte sequence = describeLead(lead);
    // A sequence cut off by the end is refused here, which lets the loop below read bytes[i + k]
    // without a bounds test.
    if (sequence.length == 0 || bytes.size() - i < sequence.length) return false;
    char32_t codePoint = sequence.payload;
    for (std::size_t k = 1; k < sequence.length; ++k) {
      const auto continuation = static_cast<unsigned char>(bytes[i + k]);
      if ((continuation & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (continuation & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the 0x80 that two bytes require, so it is refused as overlong.
    if (codePoint < sequence.smallest || codePoint > kCodePointLast || isSurrogate(codePoint)) return false;
    i += sequence.length;
  }
  return true;
}

}  // namespace host
