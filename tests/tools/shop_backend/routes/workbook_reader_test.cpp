#include <QtTest>

#include <string>

#include "test_entries.h"
#include "workbook_parts.h"
#include "workbook_reader.h"

namespace {

using shop_backend::WorkbookReader;
using Rows = std::vector<WorkbookReader::Row>;

// Small limits, so that a small sheet reaches them.
constexpr WorkbookReader::Limits kSmall {.rows = 100, .columns = 10, .cells = 1000, .textBytes = 1000};

WorkbookReader::Sheet read(const WorkbookParts& parts, WorkbookReader::Limits limits = kSmall)
{
    return WorkbookReader::firstSheet(parts.bytes(), limits);
}

WorkbookParts withSheet(const std::string& rows, const std::string& strings = WorkbookParts().strings)
{
    WorkbookParts parts;
    parts.sheet = "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
    parts.strings = strings;
    return parts;
}

std::string numbers(int row, int count)
{
    std::string cells;
    for (int column = 1; column <= count; ++column)
        cells += R"(<c r=")" + std::string(1, char('A' + column - 1)) + std::to_string(row) + R"("><v>1</v></c>)";
    return cells;
}

} // namespace

class WorkbookReaderTest : public QObject {
    Q_OBJECT

private slots:
    void shouldReadEveryKindOfCell()
    {
        const WorkbookReader::Sheet sheet = read(WorkbookParts());
        const auto* rows = std::get_if<Rows>(&sheet);
        QVERIFY(rows);
        QCOMPARE(*rows, (Rows {{"name", "brand"}, {}, {"12.5", "", "a & b"}}));
    }

    // What writers put in a sheet besides its cells is passed over, and their own ways of
    // writing the cells are read.
    void shouldReadTheCellsAsWritten_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Rows>("held");

        QTest::newRow("tags with a prefix") << QStringLiteral(R"(<x:row r="1"><x:c r="B1" t="inlineStr"><x:is>)"
                                                              R"(<x:t>a</x:t></x:is></x:c></x:row>)")
                                            << Rows {{"", "a"}};
        QTest::newRow("a row in a comment") << QStringLiteral(R"(<!-- <row r="2"><c r="A2"><v>9</v></c></row> -->)"
                                                              R"(<row r="1"><c r="A1"><v>1</v></c></row>)")
                                            << Rows {{"1"}};
        QTest::newRow("a '>' in an attribute") << QStringLiteral(R"(<row r="1" note="a>b"><c r="B1"><v>1</v></c></row>)")
                                               << Rows {{"", "1"}};
        QTest::newRow("cells without attributes") << QStringLiteral(R"(<row><c><v>1</v></c><c><v>2</v></c></row>)")
                                                  << Rows {{"1", "2"}};
        QTest::newRow("an escaped escape") << QStringLiteral(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&amp;lt;</t>)"
                                                             R"(</is></c></row>)")
                                           << Rows {{"&lt;"}};
    }

    void shouldReadTheCellsAsWritten()
    {
        QFETCH(QString, rows);
        QFETCH(Rows, held);

        const WorkbookReader::Sheet sheet = read(withSheet(rows.toStdString()));

        QVERIFY(std::holds_alternative<Rows>(sheet));
        QCOMPARE(std::get<Rows>(sheet), held);
    }

    // A sheet or its strings cut off anywhere, as a damaged or hostile file may be, is
    // read as far as it goes or refused, and never read past its end (the sanitizer build
    // runs this too).
    void shouldReadACutOffPartWithoutReadingPastIt()
    {
        const WorkbookParts whole;
        for (std::size_t length = 0; length < whole.sheet.size(); ++length) {
            WorkbookParts parts;
            parts.sheet.resize(length);
            const WorkbookReader::Sheet sheet = read(parts);
            QVERIFY2(std::holds_alternative<Rows>(sheet)
                    || std::get<WorkbookReader::Refusal>(sheet) != WorkbookReader::Refusal::TooManyRows,
                qPrintable(QString::fromStdString(parts.sheet)));
        }
        for (std::size_t length = 0; length < whole.strings.size(); ++length) {
            WorkbookParts parts;
            parts.strings.resize(length);
            QVERIFY(std::holds_alternative<Rows>(read(parts)));
        }
    }

    // A small file can name a great sheet: it is refused at the first filled cell past a
    // limit, before anything is held for it (a cell in the last column once held the
    // 16,384 cells before it, and one long shared string was held once by each cell
    // naming it).
    void shouldRefuseASheetPastItsLimits_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("strings");
        QTest::addColumn<WorkbookReader::Limits>("limits");
        QTest::addColumn<WorkbookReader::Refusal>("refusal");
        const QString twoStrings = QString::fromStdString(WorkbookParts().strings);
        const WorkbookReader::Limits import;
        const QString longText(1200, QLatin1Char('a'));

        QTest::newRow("a filled cell in the last column")
            << QStringLiteral(R"(<row r="1"><c r="XFD1"><v>1</v></c></row>)") << twoStrings << import
            << WorkbookReader::Refusal::TooManyColumns;
        QTest::newRow("a filled cell past the last column")
            << QStringLiteral(R"(<row r="1"><c r="ZZZZZZZZZZZZZZZZZZZZZZZZZZ1"><v>1</v></c></row>)") << twoStrings
            << import << WorkbookReader::Refusal::TooManyColumns;
        QTest::newRow("a first row numbered 1,048,576")
            << QStringLiteral(R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)") << twoStrings << import
            << WorkbookReader::Refusal::TooManyRows;
        QTest::newRow("a row past the rows")
            << QString::fromStdString("<row>" + numbers(1, 1) + "</row><row>" + numbers(2, 1) + "</row>")
            << twoStrings << WorkbookReader::Limits {.rows = 1} << WorkbookReader::Refusal::TooManyRows;
        QTest::newRow("cells past the cells")
            << QString::fromStdString("<row>" + numbers(1, 3) + "</row><row>" + numbers(2, 2) + "</row>")
            << twoStrings << WorkbookReader::Limits {.cells = 4} << WorkbookReader::Refusal::TooManyCells;
        QTest::newRow("the cells before a last one")
            << QStringLiteral(R"(<row r="1"><c r="E1"><v>1</v></c></row>)") << twoStrings
            << WorkbookReader::Limits {.cells = 4} << WorkbookReader::Refusal::TooManyCells;
        QTest::newRow("shared strings past the cells")
            << QString() << QStringLiteral("<sst><si><t>a</t></si><si/><si/><si/><si/></sst>")
            << WorkbookReader::Limits {.cells = 4} << WorkbookReader::Refusal::TooManyCells;
        QTest::newRow("a long text")
            << QStringLiteral(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>%1</t></is></c></row>)").arg(longText)
            << twoStrings << kSmall << WorkbookReader::Refusal::TooMuchText;
        QTest::newRow("a long shared string named by two cells")
            << QStringLiteral(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>0</v></c></row>)")
            << QStringLiteral("<sst><si><t>%1</t></si></sst>").arg(QString(400, QLatin1Char('a'))) << kSmall
            << WorkbookReader::Refusal::TooMuchText;
    }

    void shouldRefuseASheetPastItsLimits()
    {
        QFETCH(QString, rows);
        QFETCH(QString, strings);
        QFETCH(WorkbookReader::Limits, limits);
        QFETCH(WorkbookReader::Refusal, refusal);

        const WorkbookReader::Sheet sheet = read(withSheet(rows.toStdString(), strings.toStdString()), limits);

        QVERIFY(std::holds_alternative<WorkbookReader::Refusal>(sheet));
        QCOMPARE(std::get<WorkbookReader::Refusal>(sheet), refusal);
    }

    // Writers keep formatted empty cells and rows far beyond the filled ones: they hold
    // nothing (a formatted cell in the last column once held the 16,384 cells before it).
    void shouldLeaveOutBlankCellsPastTheLimits()
    {
        const WorkbookParts parts = withSheet(R"(<row r="1"><c r="A1"><v>1</v></c><c r="XFD1" s="1"/>)"
                                              R"(<c r="XFD1" t="inlineStr"><is><t></t></is></c></row>)"
                                              R"(<row r="1048576" s="1"><c r="XFD1048576" s="1"/></row>)");

        const WorkbookReader::Sheet sheet = read(parts, WorkbookReader::Limits());

        QVERIFY(std::holds_alternative<Rows>(sheet));
        QCOMPARE(std::get<Rows>(sheet), (Rows {{"1"}}));
    }

    // The format lets cells and rows leave out their places. Each row once looked for its
    // place as far as the sheet's end: a sheet of the biggest import's size took most of a
    // minute.
    void shouldReadABigSheetWithoutPlaces()
    {
        constexpr int kRows = 13041;
        constexpr int kColumns = 20;
        std::string cells;
        for (int column = 0; column < kColumns; ++column)
            cells += "<c><v>" + std::to_string(column) + "</v></c>";
        std::string rows;
        for (int row = 0; row < kRows; ++row)
            rows += "<row>" + cells + "</row>";

        const WorkbookReader::Sheet sheet = read(withSheet(rows), WorkbookReader::Limits());

        QVERIFY(std::holds_alternative<Rows>(sheet));
        const Rows& held = std::get<Rows>(sheet);
        QCOMPARE(held.size(), std::size_t(kRows));
        QCOMPARE(held.back().size(), std::size_t(kColumns));
        QCOMPARE(held.back().back(), std::to_string(kColumns - 1));
    }
};

ZZ_TEST_GUILESS_MAIN(workbook_reader_test, WorkbookReaderTest)

#include "workbook_reader_test.moc"
