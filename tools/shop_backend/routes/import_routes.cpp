#include "import_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "crypto_text.h"
#include "contact_lens_import_row.h"
#include "document_store.h"
#include "frame_import_row.h"
#include "imported_rows.h"
#include "inventory_collections.h"
#include "lens_import_row.h"
#include "page_access.h"
#include "product_import_row.h"
#include "shared_stores.h"
#include "shop_barcodes.h"
#include "template_workbook.h"
#include "utc_timestamp.h"
#include "workbook_reader.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kMostFileBytes = 5 * 1024 * 1024;
// Where the report of each imported file is kept, by the file's digest.
constexpr std::string_view kReports = "import_reports";

// What an import does with one row of a category's sheet: where the good rows go, how a
// row is read (a record, or why it is refused) and how the report names it.
struct ImportKind {
    // The sheet's row number and the import's time, for readers that stamp their records.
    struct Row {
        const Json& cells;
        std::size_t number;
        const std::string& startedAt;
    };
    std::string collection;
    std::function<std::variant<Json, std::string>(const Row&)> read;
    std::function<std::string(const Json&)> identifier;
};

const ImportKind* importKind(const std::string& category)
{
    static const std::map<std::string, ImportKind> kinds {
        {"frames",
            {std::string(inventory_collections::frames), [](const ImportKind::Row& row) { return FrameImportRow::read(row.cells); },
                &FrameImportRow::identifier}},
        {"lens",
            {std::string(inventory_collections::lenses), [](const ImportKind::Row& row) { return LensImportRow::read(row.cells); },
                &LensImportRow::identifier}},
        {"contact_lens",
            {std::string(inventory_collections::contactLenses),
                [](const ImportKind::Row& row) { return ContactLensImportRow::read(row.cells); },
                &ContactLensImportRow::identifier}},
        {"products",
            {std::string(inventory_collections::products),
                [](const ImportKind::Row& row) {
                    // Unique within the import by the row, and across imports by the time.
                    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch());
                    const std::string id = std::to_string(millis.count()) + "_" + std::to_string(row.number);
                    std::string now = row.startedAt.substr(0, 19);
                    std::replace(now.begin(), now.end(), 'T', ' ');
                    return ProductImportRow::read(row.cells, id, now);
                },
                &ProductImportRow::identifier}},
    };
    const auto found = kinds.find(category);
    return found == kinds.end() ? nullptr : &found->second;
}

Answer refused(const std::string& message)
{
    return Answer::failure(422, "VALIDATION_ERROR", message);
}

// 20000 as "20,000", as the messages write numbers.
std::string grouped(std::size_t number)
{
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

// Why a sheet is not imported.
std::string refusalMessage(WorkbookReader::Refusal refusal, const WorkbookReader::Limits& limits)
{
    switch (refusal) {
    case WorkbookReader::Refusal::TooManyRows:
        // Below the header.
        return "The sheet has more than " + grouped(limits.rows - 1) + " rows; split it into smaller sheets";
    case WorkbookReader::Refusal::TooManyColumns:
        return "The sheet has a filled cell past its first " + grouped(limits.columns) + " columns; remove the "
               "columns the template does not have";
    case WorkbookReader::Refusal::TooManyCells:
        return "The sheet holds more than " + grouped(limits.cells) + " cells; remove the columns the template "
               "does not have, or split it into smaller sheets";
    case WorkbookReader::Refusal::TooMuchText:
        return "The sheet holds more than " + grouped(limits.textBytes / (1024 * 1024)) + " MB of text; split it "
               "into smaller sheets";
    case WorkbookReader::Refusal::NotAWorkbook:
        break;
    }
    return "The file is not an Excel workbook (.xlsx)";
}

// The sheet rows an import takes: the ones "rows" names ("4,7", the rows a report refused),
// or every row when it names none; nothing when it is not such a list.
std::optional<std::set<std::size_t>> chosenRows(const RouteCall& call)
{
    const auto given = call.query.find("rows");
    std::set<std::size_t> rows;
    if (given == call.query.end())
        return rows;
    std::size_t start = 0;
    const std::string& text = given->second;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string number = text.substr(start, end - start);
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos
            || std::stoul(number) < 2)
            return std::nullopt;
        rows.insert(std::stoul(number));
        start = end + 1;
    }
    return rows;
}

// What the import keeps of a sheet: the records to store, the rows earlier imports stored
// (already imported), and the content of each row it stores.
struct SheetImport {
    std::vector<Json> records;
    std::vector<std::string> digests;
    Json report;
};

// The sheet's rows (those of `chosen`, or all when it is empty) read as `kind`'s records of
// `tenant`, with the report: a row that does not read, or whose barcode another item of the
// shop or an earlier row carries, is refused by its number; one equal to a row an earlier
// import stored is reported as already imported and not stored again.
SheetImport importRows(const std::vector<WorkbookReader::Row>& rows, const std::string& category,
    const ImportKind& kind, const std::string& tenant, const std::set<std::size_t>& chosen,
    const ShopBarcodes::Taken& taken, const ImportedRows& imported)
{
    const std::string startedAt = utcTimestampNow();
    const WorkbookReader::Row& header = rows.front();
    Json failures = Json::array();
    Json already = Json::array();
    SheetImport sheet;
    std::set<std::string> codesOfSheet;
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const WorkbookReader::Row& row = rows[index];
        if (WorkbookReader::blank(row) || (!chosen.empty() && !chosen.count(index + 1)))
            continue;
        Json cells = Json::object();
        for (std::size_t column = 0; column < header.size() && column < row.size(); ++column) {
            if (!header[column].empty())
                cells[header[column]] = row[column];
        }
        const std::string digest = ImportedRows::digestOf(category, cells);
        if (imported.stored(tenant, digest)) {
            already.push_back({{"index", index + 1}, {"identifier", kind.identifier(cells)}});
            continue;
        }
        auto read = kind.read({cells, index + 1, startedAt});
        std::optional<std::string> reason;
        if (const auto* refusal = std::get_if<std::string>(&read)) {
            reason = *refusal;
        } else if (const auto code = ShopBarcodes::codeOf(std::get<Json>(read))) {
            // A scan must find one item: a code the shop has, or an earlier row of the sheet.
            if (codesOfSheet.count(*code))
                reason = "The barcode " + *code + " is on an earlier row of this sheet";
            else if (taken(*code))
                reason = "Another item of the shop carries the barcode " + *code;
            else
                codesOfSheet.insert(*code);
        }
        if (reason) {
            failures.push_back({{"index", index + 1}, {"identifier", kind.identifier(cells)}, {"reason", *reason}});
            continue;
        }
        Json& record = std::get<Json>(read);
        record["user_id"] = tenant;
        sheet.records.push_back(std::move(record));
        sheet.digests.push_back(digest);
    }
    sheet.report = {{"success", true}, {"successCount", sheet.records.size()}, {"failedCount", failures.size()},
        {"failures", std::move(failures)}, {"alreadyImportedCount", already.size()},
        {"alreadyImported", std::move(already)}};
    return sheet;
}

} // namespace

void addImportArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ImportRoutes>(stores.documents, stores.barcodes);
    registry.route("GET", "/api/inventory/templates/:category", PageAccess::stock(),
        [&routes](const RouteCall& call) { return routes.templateWorkbook(call); });
    registry.route("POST", "/api/inventory/bulk-import", PageAccess::stock(),
        [&routes](const RouteCall& call) { return routes.bulkImport(call); });
}

ImportRoutes::ImportRoutes(DocumentStore& documents, const ShopBarcodes& barcodes)
    : documents_(documents)
    , barcodes_(barcodes)
    , imported_(documents)
{
}

Answer ImportRoutes::templateWorkbook(const RouteCall& call) const
{
    const std::string& category = call.parameter("category");
    const auto bytes = TemplateWorkbook::bytes(category);
    if (!bytes)
        return Answer::failure(404, "NOT_FOUND", "No template for " + category);
    Answer answer {200, nullptr};
    answer.text = *bytes;
    answer.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    answer.headers.emplace_back(
        "Content-Disposition", "attachment; filename=\"" + category + "_official_template.xlsx\"");
    return answer;
}

Answer ImportRoutes::bulkImport(const RouteCall& call) const
{
    // The shop is the caller's: a query naming another is refused, the form's "user_id" is not read.
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto category = call.query.find("category");
    const ImportKind* kind = category == call.query.end() ? nullptr : importKind(category->second);
    if (!kind)
        return refused("Choose what to import: frames, lens, contact_lens or products");
    const auto chosen = chosenRows(call);
    if (!chosen)
        return refused("\"rows\" must list row numbers of the sheet from 2 on, such as 4,7");
    const auto file = call.form.find("file");
    if (file == call.form.end())
        return refused("The form has no \"file\"");
    if (file->second.content.size() > kMostFileBytes)
        return Answer::failure(413, "PAYLOAD_TOO_LARGE", "The file is larger than 5 MB; split it into smaller sheets");
    const WorkbookReader::Limits limits;
    auto sheet = WorkbookReader::firstSheet(file->second.content, limits);
    if (const auto* refusal = std::get_if<WorkbookReader::Refusal>(&sheet))
        return refused(refusalMessage(*refusal, limits));
    const auto* rows = std::get_if<std::vector<WorkbookReader::Row>>(&sheet);
    if (rows->empty())
        return refused(refusalMessage(WorkbookReader::Refusal::NotAWorkbook, limits));

    const std::string& tenant = call.caller().tenantId;
    // The file's digest, bound to the shop and the rows asked for: the same file again
    // answers its first report, so that an upload repeated after a lost answer stores
    // nothing twice.
    const DocumentStore::Scope reports {tenant, std::string(kReports)};
    const auto rowsAsked = call.query.find("rows");
    const std::string digest = sha256Hex(category->second + '\n'
        + (rowsAsked == call.query.end() ? std::string() : "rows=" + rowsAsked->second + '\n') + file->second.content);
    return barcodes_.writeMany(tenant, [&](const ShopBarcodes::Taken& taken) -> Answer {
        const DocumentStore::Page earlier = documents_.select(
            reports, {.where = "json_extract(body, '$.digest') = ?3", .values = {digest}, .limit = 1});
        if (!earlier.documents.empty())
            return {200, earlier.documents.at(0).at("report")};
        SheetImport sheet = importRows(*rows, category->second, *kind, tenant, *chosen, taken, imported_);
        std::vector<std::pair<DocumentStore::Scope, Json>> alongside {
            {reports, {{"digest", digest}, {"report", sheet.report}}}};
        for (const std::string& row : sheet.digests)
            alongside.push_back(ImportedRows::record(tenant, row));
        documents_.createAll({tenant, kind->collection}, sheet.records, alongside);
        return {200, sheet.report};
    });
}

} // namespace shop_backend
