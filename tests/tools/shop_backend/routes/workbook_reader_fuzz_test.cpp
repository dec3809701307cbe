// Malformed workbooks, made from a small valid one by a fixed sequence of mutations of
// its parts and of its file: each is read or refused, within the limits, and never read
// outside its bytes (the sanitizer build runs this too).

#include <QtTest>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "test_entries.h"
#include "workbook_parts.h"
#include "workbook_reader.h"

namespace {

using shop_backend::WorkbookReader;
using Rows = std::vector<WorkbookReader::Row>;

// Small, so that mutated workbooks reach them.
constexpr WorkbookReader::Limits kLimits {.rows = 8, .columns = 8, .cells = 40, .textBytes = 512};
// Six mutations make 6,000 workbooks a run.
constexpr int kWorkbooksPerMutation = 1000;

// Draws from a fixed seed: the same workbooks on every run and every platform (the
// standard fixes mt19937's sequence, not its distributions').
class Draw {
public:
    explicit Draw(unsigned seed)
        : generator_(seed)
    {
    }
    // Gives 0 to count - 1. A count of 0 gives 0 as well, so the result is no valid index into an
    // empty text.
    std::size_t below(std::size_t count) { return count == 0 ? 0 : generator_() % count; }
    template <std::size_t N>
    std::string_view oneOf(const std::array<std::string_view, N>& choices)
    {
        return choices[below(N)];
    }

private:
    std::mt19937 generator_;
};

// The + 1 takes in both ends: the text may become empty or stay whole.
void truncate(std::string& text, Draw& draw) { text.resize(draw.below(text.size() + 1)); }

void flipBytes(std::string& text, Draw& draw)
{
    // One to four single bits are flipped. The loop tests for an empty text because there is no
    // byte to change in it.
    for (std::size_t flips = 1 + draw.below(4); flips > 0 && !text.empty(); --flips)
        text[draw.below(text.size())] ^= static_cast<char>(1 << draw.below(8));
}

void insertTags(std::string& text, Draw& draw)
{
    // Besides whole elements there are lone halves of pairs, and openings of comments and CDATA
    // that swallow what follows them.
    static constexpr std::array<std::string_view, 24> tags {"<row>", "</row>", "<c>", "</c>", "<c/>",
        R"(<c r="B1" t="s">)", "<v>", "</v>", "<v>7</v>", "<t>", "</t>", "<si>", "</si>", "<is>", "<sheetData>",
        "<!--", "-->", "<?x", "<![CDATA[", "/>", ">", "<", R"( r=")", R"( t="inlineStr")"};
    for (std::size_t count = 1 + draw.below(3); count > 0; --count)
        text.insert(draw.below(text.size() + 1), draw.oneOf(tags));
}

void insertHugeReferences(std::string& text, Draw& draw)
{
    // 1048576 is the last row the format has; the two twenty-digit numbers are the largest 64-bit
    // value and the first that overflows it.
    static constexpr std::array<std::string_view, 7> rows {"0", "1048576", "1048577", "18446744073709551615",
        "18446744073709551616", "-1", "99999999999999999999999999"};
    // XFD is column 24 * 676 + 6 * 26 + 4 = 16,384, the format's last, and XFE the one after; IV
    // and IW are 256 and 257.
    static constexpr std::array<std::string_view, 7> columns {"XFD", "XFE", "IV", "IW", "ZZZZZZZZZZZZZZZZZZZZZZZZ",
        "", "a"};
    // The default shared strings number two, so 0 and 1 name one and the others none; 4294967296
    // would turn into 0 if cut to 32 bits.
    static constexpr std::array<std::string_view, 5> indexes {"0", "1", "-1", "18446744073709551615", "4294967296"};
    const std::string row(draw.oneOf(rows));
    const std::string cell = R"(<c r=")" + std::string(draw.oneOf(columns)) + row + R"(" t="s"><v>)"
        + std::string(draw.oneOf(indexes)) + "</v></c>";
    text.insert(draw.below(text.size() + 1), draw.below(2) ? cell : R"(<row r=")" + row + R"(">)" + cell + "</row>");
}

void nestDeeply(std::string& text, Draw& draw)
{
    static constexpr std::array<std::string_view, 8> tags {"<row>", "<c>", "<is>", "<si>", "<r>", "<t>", "<v>",
        "<x:a b='c'>"};
    const std::string_view tag = draw.oneOf(tags);
    std::string nested;
    // Between 500 and 4,999 opening tags, none of them closed here, so a reader that recursed for
    // each would need as many stack frames.
    for (std::size_t depth = 500 + draw.below(4500); depth > 0; --depth)
        nested += tag;
    text.insert(draw.below(text.size() + 1), nested);
}

void leaveUnterminated(std::string& text, Draw& draw)
{
    static constexpr std::array<std::string_view, 10> ends {R"(<c r="A1)", R"(<c r='A1' t="s)", "&amp", "&",
        "<t>text", "<!-- note", "<?xml", "<![CDATA[", "\"", "<v>12"};
    // The cut comes first, so that the open tag, quote or entity is the very end of the text.
    truncate(text, draw);
    text += draw.oneOf(ends);
}

struct Mutation {
    const char* name;
    void (*apply)(std::string& text, Draw& draw);
};

constexpr std::array<Mutation, 6> kMutations {{{"truncations", &truncate}, {"byte flips", &flipBytes},
    {"inserted tags", &insertTags}, {"huge references", &insertHugeReferences}, {"deep nesting", &nestDeeply},
    {"unterminated strings and entities", &leaveUnterminated}}};

// Whether what was read stays within the limits.
bool withinLimits(const Rows& rows)
{
    // Eight rows of eight columns would be 64 cells, more than the 40 allowed, so the total is
    // checked apart from rows and columns.
    std::size_t cells = 0;
    std::size_t textBytes = 0;
    for (const WorkbookReader::Row& row : rows) {
        if (row.size() > kLimits.columns)
            return false;
        cells += row.size();
        for (const std::string& cell : row)
            textBytes += cell.size();
    }
    return rows.size() <= kLimits.rows && cells <= kLimits.cells && textBytes <= kLimits.textBytes;
}

} // namespace

class WorkbookReaderFuzzTest : public QObject {
    Q_OBJECT

private slots:
    void shouldReadOrRefuseAMalformedWorkbook_data()
    {
        QTest::addColumn<int>("mutation");
        for (std::size_t index = 0; index < kMutations.size(); ++index)
            QTest::newRow(kMutations[index].name) << int(index);
    }

    void shouldReadOrRefuseAMalformedWorkbook()
    {
        QFETCH(int, mutation);
        const Mutation& mutate = kMutations[std::size_t(mutation)];
        // A seed for each mutation keeps a row's draws the same when it is run alone.
        Draw draw(20240 + unsigned(mutation));
        int read = 0;
        for (int workbook = 0; workbook < kWorkbooksPerMutation; ++workbook) {
            WorkbookParts parts;
            // The null entry stands for the zipped file. Parts are changed before zipping, so that
            // the archive stays valid and the damage reaches the XML.
            std::string* mutated[] {&parts.workbook, &parts.relations, &parts.sheet, &parts.strings, nullptr};
            std::string* part = mutated[draw.below(std::size(mutated))];
            if (part)
                mutate.apply(*part, draw);
            std::string bytes = parts.bytes();
            if (!part)
                mutate.apply(bytes, draw);

            const WorkbookReader::Sheet sheet = WorkbookReader::firstSheet(bytes, kLimits);

            // Null for a refusal, which passes; the limits are checked for workbooks that were
            // read.
            const auto* rows = std::get_if<Rows>(&sheet);
            QVERIFY2(!rows || withinLimits(*rows), qPrintable(QStringLiteral("workbook %1").arg(workbook)));
            read += rows ? 1 : 0;
        }
        // Some still read, so the mutations reach the sheet's cells and not only the file's frame.
        QVERIFY(read > 0);
    }
};

ZZ_TEST_GUILESS_MAIN(workbook_reader_fuzz_test, WorkbookReaderFuzzTest)

#include "workbook_reader_fuzz_test.moc"
