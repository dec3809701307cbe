// The value-by-value scan of a JSON text, against nlohmann's parser: the same values in
// the same order, the same texts refused, for odd texts and for every cut and every
// troublesome byte put in a text that holds each kind of value.

#include <QtTest>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "services/http/json_text_scanner.h"
#include "test_entries.h"

namespace json_text_scanner_test {

using Json = nlohmann::ordered_json;

// Each value written down as it comes, reals bit for bit (a zero keeps its sign).
class EventLog {
 public:
  // One event per line, in the order of arrival, so comparing two such strings compares kinds,
  // values and order at once.
  std::string text;

  bool null() { return add("null"); }
  bool boolean(bool flag) { return add(flag ? "true" : "false"); }
  // The prefix keeps signed and unsigned apart: in nlohmann's reading "-0" arrives as "int 0" but
  // "0" as "uint 0", and a scan that mixed them up would give a different log.
  bool number_integer(Json::number_integer_t number) { return add("int " + std::to_string(number)); }
  bool number_unsigned(Json::number_unsigned_t number) { return add("uint " + std::to_string(number)); }
  bool number_float(Json::number_float_t number, const std::string& /*token*/) {
    char written[64];
    // Hexadecimal floating point writes a double exactly, where a rounded decimal could hide a
    // difference in the last bit.
    std::snprintf(written, sizeof written, "%a", number);
    return add(std::string("real ") + written);
  }
  // The size in bytes goes first because a text may itself hold line breaks or words that look
  // like events: "a", line break, "b" is logged as "text 3:" and then those three bytes.
  bool string(std::string& value) { return add("text " + std::to_string(value.size()) + ":" + value); }
  bool key(std::string& name) { return add("key " + std::to_string(name.size()) + ":" + name); }
  bool start_object(std::size_t /*size*/) { return add("{"); }
  bool end_object() { return add("}"); }
  bool start_array(std::size_t /*size*/) { return add("["); }
  bool end_array() { return add("]"); }
  // JSON text has no binary values; nlohmann's SAX interface asks for the method all the same.
  bool binary(Json::binary_t& /*bytes*/) { return add("binary"); }
  // What this returns becomes the result of sax_parse, so it must be false for a refused text to
  // count as refused.
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) {
    return false;
  }

 private:
  // The result is passed on by the event methods, and true tells the reader to go on; false would
  // end the reading early.
  bool add(const std::string& event) {
    text += event;
    text += '\n';
    return true;
  }
};

// Passes the scanner's events to an EventLog, so both readings are written by the same code and
// differ only where the events do. The sizes of 0 and the empty token fill parameters that
// EventLog ignores.
class ScannedLog : public JsonTextScanner::Events {
 public:
  EventLog log;

  bool null() override { return log.null(); }
  bool boolean(bool flag) override { return log.boolean(flag); }
  bool integer(std::int64_t number) override { return log.number_integer(number); }
  bool unsignedInteger(std::uint64_t number) override { return log.number_unsigned(number); }
  bool real(double number) override { return log.number_float(number, {}); }
  bool string(std::string& text) override { return log.string(text); }
  bool key(std::string& name) override { return log.key(name); }
  bool startObject() override { return log.start_object(0); }
  bool endObject() override { return log.end_object(); }
  bool startArray() override { return log.start_array(0); }
  bool endArray() override { return log.end_array(); }
};

// The verdict and the values of one text, or where the two readings part.
QString disagreement(const QByteArray& text) {
  EventLog parsed;
  // Given as a range, not a C string, so a zero byte inside the text is read as part of it.
  const bool parsedWhole = Json::sax_parse(text.constData(), text.constData() + text.size(), &parsed);
  ScannedLog scanned;
  const bool scannedWhole =
      JsonTextScanner::scan(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), scanned);
  // Values count only when both accept the text. When both refuse, the logs may differ, since each
  // reader may have reported a different number of events before giving up.
  if (parsedWhole == scannedWhole && (!parsedWhole || parsed.text == scanned.log.text)) {
    return {};
  }
  // All five strings go into one arg() call, which fills the places in a single pass. The
  // percent-encoded text can hold sequences such as "%1F", which chained calls would take for
  // places to fill.
  return QStringLiteral("%1: nlohmann %2, scan %3\n%4--\n%5")
      .arg(QString::fromLatin1(text.toPercentEncoding(" {}[]\":,")), parsedWhole ? QStringLiteral("reads")
                                                                                 : QStringLiteral("refuses"),
           scannedWhole ? QStringLiteral("reads") : QStringLiteral("refuses"), QString::fromStdString(parsed.text),
           QString::fromStdString(scanned.log.text));
}

// Every kind of value, escape and width of character.
QByteArray richText() {
  // The integers sit on the borders of their types: 18446744073709551615 is the largest unsigned
  // 64-bit value and one more becomes a real; -9223372036854775808 is the smallest signed one and
  // one less becomes a real. The second name holds raw characters of two, three, four and one
  // bytes.
  return QByteArray(
      "\xEF\xBB\xBF { \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\" : [0, -0, -0.0, 12.5e-3, 1E+2, "
      "18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809],\n"
      "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\":{\"t\":true,\"f\":false,\"n\":null,\"e\":{},\"l\":[ ]}\r\t}");
}

}  // namespace json_text_scanner_test

class JsonTextScannerTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadAsNlohmannReads_data() {
    // The column's name and type must match the QFETCH in the test of the same name.
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("each kind of value") << json_text_scanner_test::richText();
    QTest::newRow("a lone number") << QByteArray(" 12 ");
    QTest::newRow("a lone text") << QByteArray("\"x\"");
    // The smallest double above zero is about 4.94e-324, so 2.4e-324, under half of it, rounds to
    // zero while 2.5e-324 rounds up to it. 9007199254740993 is 2^53 + 1, which a detour through
    // double would change.
    QTest::newRow("reals at the edges") << QByteArray(
        "[5e-324, 2.4e-324, 2.5e-324, 1e-400, -1e-400, 1.7976931348623157e308, 0.1, 1e-99999999999999999999, "
        "123456789012345678901234567890, 0.30000000000000004, 9007199254740993]");
    // Just past the point where rounding still gives the largest double, so it would become
    // infinity, which nlohmann refuses.
    QTest::newRow("a real too large") << QByteArray("[1.7976931348623159e308]");
    QTest::newRow("an exponent too large") << QByteArray("[1e99999999999999999999]");
    QTest::newRow("nothing") << QByteArray("");
    QTest::newRow("only blanks") << QByteArray(" \n");
    QTest::newRow("a byte order mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("a byte order mark after a blank") << QByteArray(" \xEF\xBB\xBF{}");
    QTest::newRow("half a byte order mark") << QByteArray("\xEF\xBB{}");
    QTest::newRow("a second value") << QByteArray("{} {}");
    QTest::newRow("a comma too many") << QByteArray("[1,]");
    QTest::newRow("a member without a value") << QByteArray("{\"a\"}");
    QTest::newRow("a name that is no text") << QByteArray("{a:1}");
    QTest::newRow("a leading zero") << QByteArray("[01]");
    QTest::newRow("a plus sign") << QByteArray("[+1]");
    QTest::newRow("no digit before the point") << QByteArray("[.5]");
    QTest::newRow("no digit after the point") << QByteArray("[1.]");
    QTest::newRow("no digit in the exponent") << QByteArray("[1e+]");
    QTest::newRow("a minus sign alone") << QByteArray("[-]");
    QTest::newRow("hexadecimal") << QByteArray("[0x1F]");
    QTest::newRow("NaN") << QByteArray("[NaN]");
    QTest::newRow("a literal cut short") << QByteArray("[tru]");
    QTest::newRow("a literal run on") << QByteArray("[nulls]");
    QTest::newRow("a control character in a text") << QByteArray("[\"a\tb\"]");
    // The length is given because the constructor would otherwise stop at the zero byte and leave
    // only the first three of the seven bytes.
    QTest::newRow("a zero byte in a text") << QByteArray("[\"a\0b\"]", 7);
    QTest::newRow("an escaped zero") << QByteArray("[\"a\\u0000b\"]");
    QTest::newRow("an unknown escape") << QByteArray("[\"\\x41\"]");
    QTest::newRow("a lone low surrogate") << QByteArray("[\"\\uDC00\"]");
    QTest::newRow("a lone high surrogate") << QByteArray("[\"\\uD800x\"]");
    QTest::newRow("two high surrogates") << QByteArray("[\"\\uD800\\uD800\"]");
    QTest::newRow("a bad hex digit") << QByteArray("[\"\\u12G4\"]");
    // C0 AF would decode to "/", which has a one-byte form; the next row spells the same character
    // in three bytes.
    QTest::newRow("an overlong two-byte form") << QByteArray("[\"\xC0\xAF\"]");
    QTest::newRow("an overlong three-byte form") << QByteArray("[\"\xE0\x80\xAF\"]");
    QTest::newRow("an encoded surrogate") << QByteArray("[\"\xED\xA0\x80\"]");
    // These bytes would decode to U+110000, the first value past the Unicode range.
    QTest::newRow("beyond U+10FFFF") << QByteArray("[\"\xF4\x90\x80\x80\"]");
    QTest::newRow("a stray follower byte") << QByteArray("[\"\x80\"]");
    QTest::newRow("a character cut short") << QByteArray("[\"\xE2\x82\"]");
    QTest::newRow("a comment") << QByteArray("[1 /* one */]");
    QTest::newRow("brackets that do not pair") << QByteArray("[1}");
  }

  void shouldReadAsNlohmannReads() {
    QFETCH(QByteArray, text);
    // An empty string means agreement; otherwise the failure message shows both verdicts and both
    // logs.
    QCOMPARE(json_text_scanner_test::disagreement(text), QString());
  }

  // Any text that differs from a good one by a cut or a byte, read alike.
  void shouldReadEveryNearMissAlike() {
    const QByteArray text = json_text_scanner_test::richText();
    // Besides JSON's own signs, these are bytes at the edges of UTF-8's ranges: 80 and BF bound
    // the follower bytes, C2 is the lowest valid lead byte, F4 the highest, and F5 is never valid.
    QByteArray troublesome("\"\\,:}]{[0-.eE+ u\x1F\x7F\x80\xBF\xC2\xE0\xED\xF0\xF4\xF5");
    // Appended separately, since a zero inside the literal would end the array there.
    troublesome.append('\0');
    // Runs up to and including the size: the first cut is the empty text, the last the whole one.
    for (qsizetype at = 0; at <= text.size(); ++at) {
      QCOMPARE(json_text_scanner_test::disagreement(text.left(at)), QString());
      for (const char byte : troublesome) {
        if (at < text.size()) {
          // A fresh copy each time, so only one byte differs from the good text. Some changes
          // leave it valid, as 12.5e-3 turned into 10.5e-3, and then the values are compared too.
          QByteArray changed = text;
          changed[at] = byte;
          QCOMPARE(json_text_scanner_test::disagreement(changed), QString());
        }
      }
    }
  }

  // A reader that stops the scan makes the text refused.
  void shouldStopWhenTheReaderStops() {
    // Overrides the name event alone; the others are still logged, which shows how far the scan
    // came.
    class Stopper : public json_text_scanner_test::ScannedLog {
     public:
      bool key(std::string& /*name*/) override { return false; }
    };
    Stopper stopper;
    // The text itself is well formed, so only the reader's false can make the scan fail.
    QVERIFY(!JsonTextScanner::scan(R"({"a":1})", stopper));
    // The object's start was reported, but neither the value 1 nor the object's end after the
    // refused name.
    QCOMPARE(stopper.log.text, std::string("{\n"));
  }
};

ZZ_TEST_APPLESS_MAIN(json_text_scanner_test, JsonTextScannerTest)
#include "json_text_scanner_test.moc"
