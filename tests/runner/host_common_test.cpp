/*
 * Runs tables of inputs through the host's plain helper functions: UTF-16 conversion, UTF-8
 * checking, command-line arguments, DPI scaling and the choice of title bar. Qt Test calls a
 * _data() function first, then the function of the same name once for each row, which fetches the
 * columns by the names and types they were added with. Results are turned into Qt types before
 * they are compared, so that a failed row prints both values.
 */
#include <QtTest>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line_arguments.h"
#include "theme_preference.h"
#include "utf8_conversion.h"
#include "window_geometry.h"
#include "test_entries.h"

namespace {

QByteArray bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// Keeps the order and the empty entries, so a dropped or shifted argument shows up in the
// comparison.
QList<QByteArray> bytes(const std::vector<std::string>& texts) {
  QList<QByteArray> list;
  for (const std::string& text : texts) list << bytes(text);
  return list;
}

// An invalid QVariant is how a row says that the setting could not be read. It has to be caught
// before toUInt(), which would turn it into 0, a real value in both tables.
std::optional<std::uint32_t> reading(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  return value.toUInt();
}

// Folds the three outcomes into words a failed comparison can print. The first test asks whether
// there is a decision, not what it is: an optional holding false passes it and gives "light".
QString titleBar(std::optional<bool> dark) {
  if (!dark) return QStringLiteral("unchanged");
  return *dark ? QStringLiteral("dark") : QStringLiteral("light");
}

}  // namespace

// Qt Test finds its functions among the private slots, through the code moc generates. As the
// class is declared in a .cpp file, that code has to be included at the end of it.
class HostCommonTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldConvertUtf16OrRefuseTheWholeText_data();
  void shouldConvertUtf16OrRefuseTheWholeText();

  void shouldAcceptOnlyWellFormedUtf8_data();
  void shouldAcceptOnlyWellFormedUtf8();

  void shouldPassArgumentsAfterTheProgramNameInTheirPlaces_data();
  void shouldPassArgumentsAfterTheProgramNameInTheirPlaces();

  void shouldScaleTheWindowToTheMonitorDpi_data();
  void shouldScaleTheWindowToTheMonitorDpi();

  void shouldDecideTheTitleBarFromAppsUseLightTheme_data();
  void shouldDecideTheTitleBarFromAppsUseLightTheme();

  void shouldDecideTheTitleBarFromTheColorScheme_data();
  void shouldDecideTheTitleBarFromTheColorScheme();
};

void HostCommonTest::shouldConvertUtf16OrRefuseTheWholeText_data() {
  QTest::addColumn<std::u16string>("utf16");
  QTest::addColumn<QByteArray>("utf8");

  QTest::newRow("ascii") << std::u16string(u"data") << QByteArray("data");
  QTest::newRow("arabic") << std::u16string(u"\u0645\u0631\u062D\u0628\u0627")
                          << QByteArray("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
  QTest::newRow("two- and three-byte forms") << std::u16string(u"\u00E9\u20AC") << QByteArray("\xC3\xA9\xE2\x82\xAC");
  // The pair D83D DC53 is 0x10000 + (0x3D << 10) + 0x53 = U+1F453, four bytes in UTF-8. Converting
  // each half by itself would give two three-byte sequences that are not valid UTF-8.
  QTest::newRow("emoji as a surrogate pair") << std::u16string(u"a\xD83D\xDC53z") << QByteArray("a\xF0\x9F\x91\x93z");
  QTest::newRow("highest code point") << std::u16string(u"\xDBFF\xDFFF") << QByteArray("\xF4\x8F\xBF\xBF");
  // From here to the reversed pairs, a single bad unit empties the whole result, even after a good
  // "abc". The literal is split because a \x escape takes in all hex digits that follow, and "def"
  // consists of them.
  QTest::newRow("lone high surrogate") << std::u16string(u"abc\xD83D" u"def") << QByteArray();
  QTest::newRow("high surrogate at the end") << std::u16string(u"abc\xD83D") << QByteArray();
  QTest::newRow("lone low surrogate") << std::u16string(u"abc\xDC53" u"def") << QByteArray();
  QTest::newRow("reversed pair") << std::u16string(u"\xDC53\xD83D") << QByteArray();
  // The last two units would make a valid pair, but the first high surrogate has no low one after
  // it, so the text is refused.
  QTest::newRow("two high surrogates then a low") << std::u16string(u"\xD83D\xD83D\xDC53") << QByteArray();
  // Empty input gives the same result as a refusal, so the result alone does not tell them apart.
  QTest::newRow("empty") << std::u16string() << QByteArray();
}

void HostCommonTest::shouldConvertUtf16OrRefuseTheWholeText() {
  QFETCH(std::u16string, utf16);
  QFETCH(QByteArray, utf8);

  QCOMPARE(bytes(host::utf16ToUtf8(utf16)), utf8);
}

void HostCommonTest::shouldAcceptOnlyWellFormedUtf8_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("valid");

  QTest::newRow("empty") << QByteArray() << true;
  QTest::newRow("ascii") << QByteArray("--flag=1") << true;
  QTest::newRow("two bytes") << QByteArray("caf\xC3\xA9") << true;
  QTest::newRow("arabic") << QByteArray("\xD9\x85\xD8\xB1") << true;
  QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x91\x93") << true;
  // U+D7FF and, in the next row, U+E000 are the neighbours of the surrogate range D800 to DFFF.
  // They keep a check on the lead byte ED or EE from refusing too much.
  QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << true;
  QTest::newRow("first after surrogates") << QByteArray("\xEE\x80\x80") << true;
  QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;

  QTest::newRow("lone continuation byte") << QByteArray("a\x80" "b") << false;
  QTest::newRow("sequence cut short") << QByteArray("caf\xC3") << false;
  QTest::newRow("four-byte sequence cut short") << QByteArray("\xF0\x9F\x91") << false;
  QTest::newRow("lead without continuation") << QByteArray("\xE2(x") << false;
  // C0 AF carries the bits of 0x2F, the slash, which has a one-byte form. UTF-8 allows only the
  // shortest form, so this row and the next two are invalid although their bits decode to the same
  // character.
  QTest::newRow("overlong slash in two bytes") << QByteArray("\xC0\xAF") << false;
  QTest::newRow("overlong in three bytes") << QByteArray("\xE0\x80\xAF") << false;
  QTest::newRow("overlong in four bytes") << QByteArray("\xF0\x80\x80\xAF") << false;
  QTest::newRow("high surrogate encoded") << QByteArray("\xED\xA0\x80") << false;
  QTest::newRow("low surrogate encoded") << QByteArray("\xED\xBF\xBF") << false;
  // F4 90 80 80 would be U+110000, one past the highest code point accepted above.
  QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
  QTest::newRow("five-byte lead") << QByteArray("\xF8\x88\x80\x80\x80") << false;
  QTest::newRow("byte FF") << QByteArray("\xFF") << false;
}

void HostCommonTest::shouldAcceptOnlyWellFormedUtf8() {
  QFETCH(QByteArray, text);
  QFETCH(bool, valid);

  QCOMPARE(host::isValidUtf8(text.toStdString()), valid);
}

void HostCommonTest::shouldPassArgumentsAfterTheProgramNameInTheirPlaces_data() {
  QTest::addColumn<QList<QByteArray>>("argv");
  QTest::addColumn<QList<QByteArray>>("arguments");

  QTest::newRow("program only") << QList<QByteArray>{"zelvano_zoduza_desktop"} << QList<QByteArray>{};
  QTest::newRow("a and b") << QList<QByteArray>{"zelvano_zoduza_desktop", "a", "b"} << QList<QByteArray>{"a", "b"};
  QTest::newRow("outside ascii kept as utf-8")
      << QList<QByteArray>{"zelvano_zoduza_desktop", "\xD9\x85", "\xC3\xA9"} << QList<QByteArray>{"\xD9\x85", "\xC3\xA9"};
  // An argument that is not UTF-8 becomes an empty one instead of being left out, so "b" stays
  // third.
  QTest::newRow("invalid one empty in its place")
      << QList<QByteArray>{"zelvano_zoduza_desktop", "a", "\xED\xA0\x80", "b"} << QList<QByteArray>{"a", "", "b"};
  QTest::newRow("invalid program name ignored")
      << QList<QByteArray>{"\xFF", "a"} << QList<QByteArray>{"a"};
  QTest::newRow("empty argument kept") << QList<QByteArray>{"zelvano_zoduza_desktop", "", "b"}
                                       << QList<QByteArray>{"", "b"};
}

void HostCommonTest::shouldPassArgumentsAfterTheProgramNameInTheirPlaces() {
  QFETCH(QList<QByteArray>, argv);
  QFETCH(QList<QByteArray>, arguments);

  // The pointers borrow the bytes held by argv, which must stay unchanged until the call below
  // returns.
  std::vector<const char*> pointers;
  for (const QByteArray& argument : argv) pointers.push_back(argument.constData());
  // A real argv ends with a null pointer that argc does not count, so the size passed below comes
  // from the list and not from this vector.
  pointers.push_back(nullptr);

  QCOMPARE(bytes(host::commandLineArguments(static_cast<int>(argv.size()), pointers.data())), arguments);
}

void HostCommonTest::shouldScaleTheWindowToTheMonitorDpi_data() {
  QTest::addColumn<host::WindowGeometry>("logical");
  QTest::addColumn<unsigned>("dpi");
  QTest::addColumn<host::WindowGeometry>("physical");

  const host::WindowGeometry main = host::kMainWindowGeometry;
  QTest::newRow("96") << main << 96u << host::WindowGeometry{10, 10, 1280, 720};
  QTest::newRow("120") << main << 120u << host::WindowGeometry{12, 12, 1600, 900};
  QTest::newRow("144") << main << 144u << host::WindowGeometry{15, 15, 1920, 1080};
  QTest::newRow("192") << main << 192u << host::WindowGeometry{20, 20, 2560, 1440};
  // At 100 dpi, 10 * 100 / 96 = 10.4 and 1280 * 100 / 96 = 1333.3 lose their fractions, while 720
  // gives exactly 750.
  QTest::newRow("fractions cut") << main << 100u << host::WindowGeometry{10, 10, 1333, 750};
  // -10 * 120 / 96 = -12.5 becomes -12; rounding down would give -13. The height above the primary
  // monitor, -1000, scales to exactly -1250.
  QTest::newRow("left of the primary monitor cut toward zero")
      << host::WindowGeometry{-10, -1000, 1280, 720} << 120u << host::WindowGeometry{-12, -1250, 1600, 900};
}

void HostCommonTest::shouldScaleTheWindowToTheMonitorDpi() {
  QFETCH(host::WindowGeometry, logical);
  QFETCH(unsigned, dpi);
  QFETCH(host::WindowGeometry, physical);

  const host::WindowGeometry scaled = logical.scaledForDpi(dpi);
  QCOMPARE(QRect(scaled.x, scaled.y, scaled.width, scaled.height),
           QRect(physical.x, physical.y, physical.width, physical.height));
}

void HostCommonTest::shouldDecideTheTitleBarFromAppsUseLightTheme_data() {
  QTest::addColumn<QVariant>("appsUseLightTheme");
  QTest::addColumn<QString>("titleBar");

  QTest::newRow("dark mode") << QVariant(0u) << "dark";
  QTest::newRow("light mode") << QVariant(1u) << "light";
  // Only 0 means dark here; a missing value leaves the title bar alone instead of counting as
  // either.
  QTest::newRow("any other value is light") << QVariant(2u) << "light";
  QTest::newRow("value missing") << QVariant() << "unchanged";
}

void HostCommonTest::shouldDecideTheTitleBarFromAppsUseLightTheme() {
  QFETCH(QVariant, appsUseLightTheme);
  QFETCH(QString, titleBar);

  // The fetched variable titleBar hides the helper of the same name, hence the leading "::".
  QCOMPARE(::titleBar(host::darkTitleBarForAppsUseLightTheme(reading(appsUseLightTheme))), titleBar);
}

void HostCommonTest::shouldDecideTheTitleBarFromTheColorScheme_data() {
  QTest::addColumn<QVariant>("colorScheme");
  QTest::addColumn<QString>("titleBar");

  QTest::newRow("no preference") << QVariant(0u) << "unchanged";
  // Here 1 means dark, the reverse of AppsUseLightTheme, and numbers outside the known ones change
  // nothing instead of meaning light. The two readings cannot share one mapping.
  QTest::newRow("prefer dark") << QVariant(1u) << "dark";
  QTest::newRow("prefer light") << QVariant(2u) << "light";
  QTest::newRow("unknown value") << QVariant(3u) << "unchanged";
  QTest::newRow("portal silent") << QVariant() << "unchanged";
}

void HostCommonTest::shouldDecideTheTitleBarFromTheColorScheme() {
  QFETCH(QVariant, colorScheme);
  QFETCH(QString, titleBar);

  QCOMPARE(::titleBar(host::darkTitleBarForColorScheme(reading(colorScheme))), titleBar);
}

ZZ_TEST_GUILESS_MAIN(host_common_test, HostCommonTest)
#include "host_common_test.moc"
