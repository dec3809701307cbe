#include "workbook_reader.h"

#include "xml_walk.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

namespace shop_backend {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Refusal = WorkbookReader::Refusal;
using Kind = XmlWalk::Kind;

// A small file may unpack to a great deal: parts above this are not read.
constexpr zip_uint64_t kMostPartBytes = 128 * 1024 * 1024;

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

// Appends a text as the part writes it, unless it takes more than the workbook's text
// has `left`.
bool takeText(std::string& to, std::string_view written, std::size_t& left)
{
    if (written.size() > left)
        return false;
    left -= written.size();
    XmlWalk::appendUnescaped(to, written);
    return true;
}

// A whole number written in the sheet ("17"); nothing for anything else.
std::optional<std::size_t> whole(std::string_view text)
{
    std::size_t value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || read.ec != std::errc {} || read.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The texts of the <t> elements of each <si> (rich text has several), by index.
std::variant<std::vector<std::string>, Refusal> sharedStrings(
    zip_t* archive, const WorkbookReader::Limits& limits, std::size_t& textLeft)
{
    std::vector<std::string> strings;
    const auto xml = entry(archive, "xl/sharedStrings.xml");
    if (!xml)
        return strings;
    bool inString = false;
    bool inText = false;
    for (XmlWalk walk(*xml);;) {
        const XmlWalk::Step step = walk.next();
        if (step.kind == Kind::Done)
            break;
        if (step.kind == Kind::Start && step.name == "si") {
            if (strings.size() >= limits.cells)
                return Refusal::TooManyCells;
            strings.emplace_back();
            inString = !step.empty;
            inText = false;
        } else if (step.kind == Kind::End && step.name == "si") {
            inString = false;
            inText = false;
        } else if (inString && step.kind != Kind::Text && step.name == "t") {
            inText = step.kind == Kind::Start && !step.empty;
        } else if (inString && inText && step.kind == Kind::Text
            && !takeText(strings.back(), step.content, textLeft)) {
            return Refusal::TooMuchText;
        }
    }
    return strings;
}

// The value of attribute `name` of the first tag named `tag` whose `key` attribute is
// `value` (any, when `key` is empty).
std::optional<std::string> attributeOfTag(std::string_view xml, std::string_view tag, std::string_view name,
    std::string_view key = {}, std::string_view value = {})
{
    for (XmlWalk walk(xml);;) {
        const XmlWalk::Step step = walk.next();
        if (step.kind == Kind::Done)
            return std::nullopt;
        const bool named = step.kind == Kind::Start && step.name == tag;
        if (!named || (!key.empty() && XmlWalk::attribute(step.content, key) != value))
            continue;
        const auto found = XmlWalk::attribute(step.content, name);
        return found ? std::optional<std::string>(*found) : std::nullopt;
    }
}

// The path of the workbook's first sheet, as its relations name it.
std::optional<std::string> firstSheetPath(zip_t* archive)
{
    const auto workbook = entry(archive, "xl/workbook.xml");
    const auto relations = entry(archive, "xl/_rels/workbook.xml.rels");
    if (!workbook || !relations)
        return std::nullopt;
    const auto id = attributeOfTag(*workbook, "sheet", "id");
    const auto target = id ? attributeOfTag(*relations, "Relationship", "Target", "Id", *id) : std::nullopt;
    if (!target)
        return std::nullopt;
    return target->starts_with('/') ? target->substr(1) : "xl/" + *target;
}

// "C7" gives column 2, and any column from `past` on gives `past`; without letters, nothing.
std::optional<std::size_t> columnOf(std::string_view reference, std::size_t past)
{
    std::size_t column = 0;
    for (const char letter : reference) {
        if (letter < 'A' || letter > 'Z')
            break;
        column = std::min(column * 26 + static_cast<std::size_t>(letter - 'A' + 1), past + 1);
    }
    if (column == 0)
        return std::nullopt;
    return column - 1;
}

// The rows held so far. A cell is held with the row and column it needs: one past the
// limits is refused before anything is held for it.
struct HeldRows {
    const WorkbookReader::Limits& limits;
    std::vector<WorkbookReader::Row> rows;
    std::size_t cells = 0;

    // `place` counts from 1.
    std::optional<Refusal> hold(std::size_t place, std::size_t column, std::string_view value)
    {
        if (place > limits.rows)
            return Refusal::TooManyRows;
        if (column >= limits.columns)
            return Refusal::TooManyColumns;
        const std::size_t heldInRow = place <= rows.size() ? rows[place - 1].size() : 0;
        const std::size_t added = column < heldInRow ? 0 : column + 1 - heldInRow;
        if (cells + added > limits.cells)
            return Refusal::TooManyCells;
        cells += added;
        if (rows.size() < place)
            rows.resize(place);
        WorkbookReader::Row& row = rows[place - 1];
        if (row.size() <= column)
            row.resize(column + 1);
        row[column] = value;
        return std::nullopt;
    }
};

// A cell whose tags are being read: its text is its value, or the index of its shared string.
struct ReadCell {
    std::size_t column;
    bool shared;
    std::string text;
    bool inText = false;
};

WorkbookReader::Sheet rowsOf(std::string_view sheet, const std::vector<std::string>& strings,
    const WorkbookReader::Limits& limits, std::size_t& textLeft)
{
    HeldRows held {limits, {}, 0};
    // The row being read, from 1; any row past the limits is at one past them.
    std::size_t place = 0;
    bool inRow = false;
    std::size_t nextColumn = 0;
    std::optional<ReadCell> cell;
    for (XmlWalk walk(sheet);;) {
        const XmlWalk::Step step = walk.next();
        const bool tag = step.kind == Kind::Start || step.kind == Kind::End;
        // A cell ends at its end tag, or where a damaged sheet goes on to another cell or row.
        if (cell && (step.kind == Kind::Done || (tag && (step.name == "c" || step.name == "row")))) {
            std::string_view value = cell->text;
            if (cell->shared) {
                const auto index = whole(value);
                value = index && *index < strings.size() ? std::string_view(strings[*index]) : std::string_view();
                if (value.size() > textLeft)
                    return Refusal::TooMuchText;
                textLeft -= value.size();
            }
            if (const auto refusal = value.empty() ? std::nullopt : held.hold(place, cell->column, value))
                return *refusal;
            cell.reset();
        }
        if (step.kind == Kind::Done)
            break;
        if (step.kind == Kind::Start && step.name == "row") {
            // A sheet leaves its empty rows out; the rows keep their numbers all the same. A row
            // without its number, or numbered before the last one, follows the last one.
            const auto reference = XmlWalk::attribute(step.content, "r");
            const auto number = reference ? whole(*reference) : std::nullopt;
            place = std::min(number && *number > place ? *number : place + 1, limits.rows + 1);
            inRow = !step.empty;
            nextColumn = 0;
        } else if (step.kind == Kind::End && step.name == "row") {
            inRow = false;
        } else if (inRow && step.kind == Kind::Start && step.name == "c") {
            // A cell without its place follows the one before it.
            const auto reference = XmlWalk::attribute(step.content, "r");
            const auto column
                = reference && !reference->empty() ? columnOf(*reference, limits.columns) : std::optional(nextColumn);
            if (!column)
                continue;
            nextColumn = *column + 1;
            if (!step.empty)
                cell = ReadCell {*column, XmlWalk::attribute(step.content, "t") == "s", {}};
        } else if (cell && tag && (step.name == "v" || step.name == "t")) {
            cell->inText = step.kind == Kind::Start && !step.empty;
        } else if (cell && cell->inText && step.kind == Kind::Text && !takeText(cell->text, step.content, textLeft)) {
            return Refusal::TooMuchText;
        }
    }
    return std::move(held.rows);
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
    std::size_t textLeft = limits.textBytes;
    const auto strings = sharedStrings(archive.get(), limits, textLeft);
    if (const auto* refusal = std::get_if<Refusal>(&strings))
        return *refusal;
    return rowsOf(*sheet, std::get<std::vector<std::string>>(strings), limits, textLeft);
}

} // namespace shop_backend
