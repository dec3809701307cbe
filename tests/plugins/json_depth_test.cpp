// The depth limit that keeps deeply nested JSON from outside away from the code that
// copies and writes values, in the program and in the local backend.

#include "plugins/json_depth.h"

#include <QTest>

#include <string>
#include "test_entries.h"

namespace {

// `levels` arrays inside each other, closed or not.
std::string arrays(std::size_t levels, bool closed = true)
{
    // With 3 levels this gives `[[[]]]`, or `[[[` when not closed.
    return std::string(levels, '[') + (closed ? std::string(levels, ']') : std::string());
}

} // namespace

// Two tables drive two checks: nestsDeeperThan() on raw text with a limit for each row, and
// parseOutsideJson(), whose own limit the rows place at 512 levels.
class JsonDepthTest : public QObject {
    Q_OBJECT

private slots:
    void shouldCountOnlyBracketsOutsideStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("deeper");

        // The object is level 1 and the array inside it level 2, which a limit of 2 still allows.
        QTest::newRow("flat object") << "{\"a\": 1, \"b\": [1, 2]}" << 2 << false;
        QTest::newRow("at the limit") << QString::fromStdString(arrays(3)) << 3 << false;
        QTest::newRow("one past") << QString::fromStdString(arrays(4)) << 3 << true;
        // Both kinds of bracket share one count: object, array, object, array makes 4.
        QTest::newRow("objects and arrays mixed") << "{\"a\": [{\"b\": [1]}]}" << 3 << true;
        // Six brackets open here, but no more than three are open at once.
        QTest::newRow("siblings do not add up") << "[[1], [2], [3], [[4]]]" << 3 << false;
        QTest::newRow("brackets in a string") << "[\"[[[[[[{{{{\"]" << 1 << false;
        QTest::newRow("escaped quote keeps the string open") << "[\"\\\"[[[[[[\"]" << 1 << false;
        // The string holds a single backslash and ends at the next quote, so the brackets after it
        // count: 1 + 3 = 4 levels.
        QTest::newRow("escaped backslash ends before the quote") << "[\"\\\\\", [[[1]]]]" << 3 << true;
        // Opening brackets alone must be enough to refuse a text, as the closing ones may never
        // arrive.
        QTest::newRow("unclosed, cut short") << QString::fromStdString(arrays(100000, false)) << 512 << true;
        // Closing brackets with nothing open must not wrap an unsigned count round to a huge
        // depth.
        QTest::newRow("closing brackets first") << "]]]]][[[" << 3 << false;
        QTest::newRow("not JSON") << "name=a[1]&b={2}" << 1 << false;
    }

    void shouldCountOnlyBracketsOutsideStrings()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, deeper);

        QCOMPARE(plugins::nestsDeeperThan(text.toStdString(), static_cast<std::size_t>(limit)), deeper);
    }

    void shouldParseOnlyJsonWithinTheLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parsed");

        QTest::newRow("at the limit") << QString::fromStdString(arrays(512)) << true;
        QTest::newRow("one past") << QString::fromStdString(arrays(513)) << false;
        QTest::newRow("far past, as a hostile answer") << QString::fromStdString(arrays(200000)) << false;
        // The object adds a level to the 600 arrays, so the text is 601 deep.
        QTest::newRow("deep inside an object") << "{\"a\": " + QString::fromStdString(arrays(600)) + "}" << false;
        QTest::newRow("not JSON") << "<html>502</html>" << false;
        QTest::newRow("flat") << "{\"success\": true}" << true;
    }

    void shouldParseOnlyJsonWithinTheLimit()
    {
        QFETCH(QString, text);
        QFETCH(bool, parsed);

        const nlohmann::ordered_json value = plugins::parseOutsideJson(text.toStdString());
        // Text that is too deep and text that is not JSON look the same to the caller: a discarded
        // value, with no exception.
        QCOMPARE(!value.is_discarded(), parsed);
        // What the program does with an answer next: copies it and writes it out.
        if (parsed) {
            // Copying and dumping both recurse into nested values, so the row with 512 levels
            // shows that the limit itself still fits the stack.
            const nlohmann::ordered_json copy = value;
            QVERIFY(nlohmann::ordered_json::parse(copy.dump()) == value);
        }
    }
};

ZZ_TEST_GUILESS_MAIN(json_depth_test, JsonDepthTest)
#include "json_depth_test.moc"
