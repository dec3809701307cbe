#pragma once

#include <memory>
#include <string>

#include <QString>
#include <QStringView>

struct UCollator;

// Sort keys of texts in a language's alphabetical order, the order of the lists' text
// columns: case aside, accents after the bare letters, digits inside a text by their value
// ("Frame 2" before "Frame 10"). Two texts compare as their keys do byte by byte, so a list
// keys each of its texts once instead of applying the language's rules on every comparison.
class CollationKeys {
 public:
  explicit CollationKeys(const QString& languageCode);
  ~CollationKeys();
  // A collator of its own with the same rules, for keying on another thread: one collator
  // must not key on two threads at once.
  CollationKeys(const CollationKeys& other);
  CollationKeys& operator=(const CollationKeys&) = delete;

  // Appends the key of `text` to `keys`: bytes ended by a zero, the only zero in a key.
  void append(QStringView text, std::string& keys) const;

 private:
  struct Closer {
    void operator()(UCollator* collator) const;
  };
  std::unique_ptr<UCollator, Closer> collator_;
};
