#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads a JSON text value by value and hands each to a reader as it goes, without
// building a tree: for answers of tens of thousands of records, where a general parser
// spends most of its time on bookkeeping for each character. It accepts and refuses the
// texts nlohmann's parser does (strict RFC 8259: well-formed UTF-8, no comments, a byte
// order mark only at the start, nothing after the value) and gives the same values: an
// integer as signed when it has a minus sign, unsigned otherwise, and as a real when it
// does not fit 64 bits.
class JsonTextScanner {
 public:
  // What a reader does with each value as the scan meets it; false stops the scan.
  class Events {
   public:
    virtual ~Events() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool flag) = 0;
    virtual bool integer(std::int64_t number) = 0;
    virtual bool unsignedInteger(std::uint64_t number) = 0;
    virtual bool real(double number) = 0;
    // The text is the scanner's buffer: a reader may take it by swapping.
    virtual bool string(std::string& text) = 0;
    virtual bool key(std::string& name) = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
  };

  // Whether `json` is one JSON value that `events` took whole.
  static bool scan(std::string_view json, Events& events);

 private:
  JsonTextScanner(std::string_view json, Events& events);

  bool run();
  bool skipByteOrderMark();
  void skipBlanks();
  // The next character, when it is `expected`.
  bool take(char expected);
  // A value that is no container.
  bool scalar();
  // The name of an object's member and its colon.
  bool memberName();
  bool literal(std::string_view word);
  bool number();
  // A quoted text into `buffer_`, from just after its opening quote.
  bool quoted();
  bool escape();
  bool hexQuad(std::uint32_t& unit);
  // One character of two to four bytes, copied when well formed.
  bool multiByte();
  void appendUtf8(std::uint32_t codePoint);

  const char* at_;
  const char* const end_;
  Events& events_;
  std::string buffer_;
  // The containers open around the next value, true for an object.
  std::vector<bool> open_;
};
