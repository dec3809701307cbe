#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <fstream>
#include <iterator>
#include <string>

#include "test_entries.h"
#include "workbook_reader.h"

namespace {

using shop_backend::WorkbookReader;

const std::string kWorkbook = R"(<workbook><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const std::string kRelations
    = R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
// A sheet with every kind of cell the reader takes: shared and inline strings, numbers,
// an empty cell, one without its place, rich text and escapes.
const std::string kSheet = R"(<worksheet><sheetData>)"
                           R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>brand</t></is></c></row>)"
                           R"(<row r="3"><c r="A3"><v>12.5</v></c><c r="B3"/><c t="inlineStr"><is><r><t>a</t></r>)"
                           R"(<r><t xml:space="preserve"> &amp; b</t></r></is></c></row>)"
                           R"(</sheetData></worksheet>)";
const std::string kStrings = R"(<sst><si><t>name</t></si><si><r><t>x</t></r><r><t>y</t></r></si></sst>)";

// A workbook of these parts, as its bytes.
std::string workbookOf(const std::string& sheet, const std::string& strings)
{
    const QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("book.xlsx")).toStdString();
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    const std::pair<const char*, const std::string*> parts[] {{"xl/workbook.xml", &kWorkbook},
        {"xl/_rels/workbook.xml.rels", &kRelations}, {"xl/worksheets/sheet1.xml", &sheet},
        {"xl/sharedStrings.xml", &strings}};
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content->data(), content->size(), 0);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return {};
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

WorkbookReader::Sheet read(const std::string& bytes) { return WorkbookReader::firstSheet(bytes, {100, 1000}); }

} // namespace

class WorkbookReaderTest : public QObject {
    Q_OBJECT

private slots:
    void shouldReadEveryKindOfCell()
    {
        const WorkbookReader::Sheet sheet = read(workbookOf(kSheet, kStrings));
        const auto* rows = std::get_if<std::vector<WorkbookReader::Row>>(&sheet);
        QVERIFY(rows);
        QCOMPARE(*rows,
            (std::vector<WorkbookReader::Row> {{"name", "brand"}, {}, {"12.5", "", "a & b"}}));
    }

    // A sheet or its strings cut off anywhere, as a damaged or hostile file may be, is
    // read as far as it goes or refused, and never read past its end (the sanitizer build
    // runs this too).
    void shouldReadACutOffPartWithoutReadingPastIt()
    {
        for (std::size_t length = 0; length < kSheet.size(); ++length) {
            const WorkbookReader::Sheet sheet = read(workbookOf(kSheet.substr(0, length), kStrings));
            QVERIFY2(std::holds_alternative<std::vector<WorkbookReader::Row>>(sheet)
                    || std::get<WorkbookReader::Refusal>(sheet) != WorkbookReader::Refusal::TooManyRows,
                qPrintable(QString::fromStdString(kSheet.substr(0, length))));
        }
        for (std::size_t length = 0; length < kStrings.size(); ++length)
            QVERIFY(std::holds_alternative<std::vector<WorkbookReader::Row>>(
                read(workbookOf(kSheet, kStrings.substr(0, length)))));
    }
};

ZZ_TEST_GUILESS_MAIN(workbook_reader_test, WorkbookReaderTest)

#include "workbook_reader_test.moc"
