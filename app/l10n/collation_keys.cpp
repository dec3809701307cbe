#include "l10n/collation_keys.h"

#include <unicode/ucol.h>

CollationKeys::CollationKeys(const QString& languageCode) {
  UErrorCode status = U_ZERO_ERROR;
  // A language without rules of its own gets the common order, which sorts every script.
  collator_.reset(ucol_open(languageCode.toLatin1().constData(), &status));
  // Secondary strength: accents still count, case does not.
  ucol_setStrength(collator_.get(), UCOL_SECONDARY);
  ucol_setAttribute(collator_.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  // Composed and decomposed accents key alike.
  ucol_setAttribute(collator_.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
}

CollationKeys::CollationKeys(const CollationKeys& other) {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(ucol_clone(other.collator_.get(), &status));
}

CollationKeys::~CollationKeys() = default;

void CollationKeys::Closer::operator()(UCollator* collator) const { ucol_close(collator); }

void CollationKeys::append(QStringView text, std::string& keys) const {
  const auto* source = reinterpret_cast<const UChar*>(text.utf16());
  const auto length = static_cast<int32_t>(text.size());
  const std::size_t start = keys.size();
  // Most keys are shorter than their text's UTF-16 bytes; a longer one is asked for again.
  std::size_t room = 16 + 2 * static_cast<std::size_t>(length);
  for (;;) {
    keys.resize(start + room);
    const int32_t needed = ucol_getSortKey(collator_.get(), source, length,
                                           reinterpret_cast<uint8_t*>(keys.data() + start), static_cast<int32_t>(room));
    if (needed <= 0) {
      // ICU keys nothing it fails on: an empty key, which sorts first, still ends.
      keys.resize(start + 1);
      keys.back() = '\0';
      return;
    }
    if (static_cast<std::size_t>(needed) <= room) {
      keys.resize(start + static_cast<std::size_t>(needed));
      return;
    }
    room = static_cast<std::size_t>(needed);
  }
}
