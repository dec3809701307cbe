#include "import_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "document_store.h"
#include "frame_rules.h"
#include "lens_import_row.h"
#include "shared_stores.h"
#include "template_workbook.h"
#include "workbook_reader.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <variant>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// A cell as the frame's member holds it: numbers as numbers where they read as one.
Json cellValue(const std::string& column, const std::string& text)
{
    static const std::set<std::string> wholeNumbers {"stock_quantity", "min_stock_level"};
    static const std::set<std::string> decimals {"purchase_price", "selling_price"};
    if (wholeNumbers.contains(column) || decimals.contains(column)) {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto read = std::from_chars(text.data(), end, number);
        if (!text.empty() && read.ec == std::errc {} && read.ptr == end) {
            if (wholeNumbers.contains(column) && number == static_cast<double>(static_cast<long long>(number)))
                return static_cast<long long>(number);
            if (decimals.contains(column))
                return number;
        }
        // Blank counts as none; anything else stays text, which the frame's rules refuse.
        if (text.empty())
            return wholeNumbers.contains(column) ? Json(0) : Json(nullptr);
    }
    return text;
}

bool blank(const WorkbookReader::Row& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
}

} // namespace

void addImportArea(AreaRegistry& registry, const SharedStores& stores)
{
    const auto& routes = registry.keep<ImportRoutes>(stores.documents);
    registry.route("GET", "/api/inventory/templates/:category", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.templateWorkbook(call); });
    registry.route("POST", "/api/inventory/bulk-import", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.bulkImport(call); });
}

ImportRoutes::ImportRoutes(DocumentStore& documents)
    : documents_(documents)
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
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const auto category = call.query.find("category");
    const bool lenses = category != call.query.end() && category->second == "lens";
    if (category == call.query.end() || (category->second != "frames" && !lenses))
        return Answer::failure(422, "VALIDATION_ERROR", "Only frames and lenses can be imported for now");
    const auto file = call.form.find("file");
    if (file == call.form.end())
        return Answer::failure(422, "VALIDATION_ERROR", "The form has no \"file\"");
    const auto rows = WorkbookReader::firstSheet(file->second.content);
    if (!rows || rows->empty())
        return Answer::failure(422, "VALIDATION_ERROR", "The file is not an Excel workbook (.xlsx)");

    const WorkbookReader::Row& header = rows->front();
    Json failures = Json::array();
    long long added = 0;
    for (std::size_t index = 1; index < rows->size(); ++index) {
        const WorkbookReader::Row& row = (*rows)[index];
        if (blank(row))
            continue;
        Json cells = Json::object();
        for (std::size_t column = 0; column < header.size() && column < row.size(); ++column) {
            if (!header[column].empty())
                cells[header[column]] = row[column];
        }
        const auto refuse = [&](const std::string& identifier, const std::string& reason) {
            failures.push_back({{"index", index + 1}, {"identifier", identifier}, {"reason", reason}});
        };
        if (lenses) {
            auto lens = LensImportRow::read(cells);
            if (const auto* reason = std::get_if<std::string>(&lens)) {
                refuse(LensImportRow::identifier(cells), *reason);
                continue;
            }
            Json& line = std::get<Json>(lens);
            line["user_id"] = call.caller().tenantId;
            documents_.create({call.caller().tenantId, "/api/inventory/lens"}, line);
            ++added;
            continue;
        }
        Json frame = Json::object();
        for (const auto& [column, text] : cells.items())
            frame[column] = cellValue(column, text.get<std::string>());
        frame["user_id"] = call.caller().tenantId;
        if (auto reason = FrameRules::refusal(frame, true)) {
            refuse(frame.value("brand", std::string()) + " " + frame.value("model_number", std::string()), *reason);
            continue;
        }
        documents_.create({call.caller().tenantId, "/api/inventory/frames"}, frame);
        ++added;
    }
    return {200,
        {{"success", true}, {"successCount", added}, {"failedCount", failures.size()}, {"failures", failures}}};
}

} // namespace shop_backend
