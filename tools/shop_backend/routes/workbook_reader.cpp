#include "workbook_reader.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace shop_backend {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// A small file may unpack to a great deal: parts above this are not read.
constexpr zip_uint64_t kMostPartBytes = 128 * 1024 * 1024;
// The last column and row a sheet can have.
constexpr std::size_t kMostColumns = 16384;
constexpr std::size_t kMostRows = 1048576;

std::optional<std::string> entry(zip_t* archive, const std::string& name)
{
    zip_stat_t stat;
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || stat.size > kMostPartBytes)
        return std::nullopt;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name.c_str(), 0), &zip_fclose);
    if (!file)
        return std::nullopt;
    std::string content(stat.size, '\0');
    if (zip_fread(file.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        return std::nullopt;
    return content;
}

// The value of `name="..."` inside the tag that starts at `tag`.
std::string attribute(const std::string& xml, std::size_t tag, const std::string& name)
{
    const std::size_t end = xml.find('>', tag);
    const std::string key = ' ' + name + "=\"";
    const std::size_t at = xml.find(key, tag);
    if (at == std::string::npos || at > end)
        return {};
    const std::size_t from = at + key.size();
    return xml.substr(from, xml.find('"', from) - from);
}

std::string unescaped(std::string text)
{
    static const std::pair<const char*, const char*> entities[] {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// The text of every <t> element between `from` and `to`, joined (rich text has several).
std::string texts(const std::string& xml, std::size_t from, std::size_t to)
{
    std::string joined;
    for (std::size_t at = xml.find("<t", from); at != std::string::npos && at < to; at = xml.find("<t", at + 2)) {
        // A part cut off inside a tag ends the text there.
        const std::size_t open = xml.find('>', at);
        if (open == std::string::npos)
            break;
        const char next = xml[at + 2];
        if (next != '>' && next != ' ')
            continue;
        if (xml[open - 1] == '/')
            continue;
        const std::size_t close = xml.find("</t>", open);
        if (close == std::string::npos)
            break;
        joined += xml.substr(open + 1, close - open - 1);
    }
    return unescaped(joined);
}

std::vector<std::string> sharedStrings(zip_t* archive)
{
    std::vector<std::string> strings;
    const auto xml = entry(archive, "xl/sharedStrings.xml");
    if (!xml)
        return strings;
    for (std::size_t at = xml->find("<si>"); at != std::string::npos; at = xml->find("<si>", at + 4))
        strings.push_back(texts(*xml, at, xml->find("</si>", at)));
    return strings;
}

// The path of the workbook's first sheet, as its relations name it.
std::optional<std::string> firstSheetPath(zip_t* archive)
{
    const auto workbook = entry(archive, "xl/workbook.xml");
    const auto relations = entry(archive, "xl/_rels/workbook.xml.rels");
    if (!workbook || !relations)
        return std::nullopt;
    const std::size_t sheet = workbook->find("<sheet ");
    if (sheet == std::string::npos)
        return std::nullopt;
    const std::string id = attribute(*workbook, sheet, "r:id");
    for (std::size_t at = relations->find("<Relationship "); at != std::string::npos;
         at = relations->find("<Relationship ", at + 1)) {
        if (attribute(*relations, at, "Id") != id)
            continue;
        const std::string target = attribute(*relations, at, "Target");
        return target.starts_with('/') ? target.substr(1) : "xl/" + target;
    }
    return std::nullopt;
}

// "C7" gives column 2; past the last column, or without letters, nothing.
std::optional<std::size_t> columnOf(const std::string& reference)
{
    std::size_t column = 0;
    for (const char letter : reference) {
        if (letter < 'A' || letter > 'Z')
            break;
        column = column * 26 + static_cast<std::size_t>(letter - 'A' + 1);
        if (column > kMostColumns)
            return std::nullopt;
    }
    if (column == 0)
        return std::nullopt;
    return column - 1;
}

// A whole number written in the sheet ("17"); nothing for anything else.
std::optional<std::size_t> whole(const std::string& text)
{
    std::size_t value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || read.ec != std::errc {} || read.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool WorkbookReader::blank(const Row& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
}

WorkbookReader::Sheet WorkbookReader::firstSheet(const std::string& bytes, Limits limits)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        return Refusal::NotAWorkbook;
    Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
        zip_source_free(source);
        return Refusal::NotAWorkbook;
    }
    const auto path = firstSheetPath(archive.get());
    const auto sheet = path ? entry(archive.get(), *path) : std::nullopt;
    if (!sheet)
        return Refusal::NotAWorkbook;
    const std::vector<std::string> strings = sharedStrings(archive.get());

    std::vector<Row> rows;
    std::size_t heldCells = 0;
    for (std::size_t row = sheet->find("<row"); row != std::string::npos; row = sheet->find("<row", row + 4)) {
        const std::size_t rowEnd = sheet->find("</row>", row);
        // A sheet leaves its empty rows out; the rows keep their numbers all the same.
        const auto number = whole(attribute(*sheet, row, "r"));
        const std::size_t place
            = number && *number <= kMostRows && *number > rows.size() + 1 ? *number : rows.size() + 1;
        Row cells;
        for (std::size_t cell = sheet->find("<c ", row); cell != std::string::npos && cell < rowEnd;
             cell = sheet->find("<c ", cell + 3)) {
            const std::size_t open = sheet->find('>', cell);
            if (open == std::string::npos)
                break; // the sheet is cut off inside the cell's tag
            const bool empty = (*sheet)[open - 1] == '/';
            const std::size_t close = empty ? open : sheet->find("</c>", open);
            const std::string type = attribute(*sheet, cell, "t");
            std::string value;
            if (type == "inlineStr") {
                value = texts(*sheet, open, close);
            } else if (!empty) {
                const std::size_t v = sheet->find("<v>", open);
                if (v != std::string::npos && v < close)
                    value = unescaped(sheet->substr(v + 3, sheet->find("</v>", v) - v - 3));
                if (type == "s") {
                    const auto index = whole(value);
                    value = index && *index < strings.size() ? strings[*index] : std::string();
                }
            }
            // A cell without its place follows the one before it.
            const std::string reference = attribute(*sheet, cell, "r");
            const auto column = reference.empty() ? std::optional(cells.size()) : columnOf(reference);
            if (!column || *column >= kMostColumns)
                continue;
            if (heldCells + *column >= limits.cells)
                return Refusal::TooManyCells;
            if (cells.size() <= *column)
                cells.resize(*column + 1);
            cells[*column] = value;
        }
        if (place > limits.rows) {
            if (blank(cells))
                continue;
            return Refusal::TooManyRows;
        }
        heldCells += cells.size();
        rows.resize(place - 1);
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace shop_backend
