#pragma once

#include "answer.h"
#include "imported_rows.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;
class ShopBarcodes;

// The spreadsheet import of the caller's shop:
//   GET  /api/inventory/templates/:category  the category's template workbook (404 for an
//        unknown category)
//   POST /api/inventory/bulk-import?category=&user_id=[&rows=4,7]  a multipart form whose
//        "file" is a filled-in workbook for the caller's shop (the form's "user_id" is not
//        read): each row of its first sheet (only the rows "rows" names, when given)
//        checked, the good ones stored, {"successCount", "failedCount", "failures":
//        [{"index", "identifier", "reason"}], "alreadyImportedCount", "alreadyImported":
//        [{"index", "identifier"}]} answered, "index" being the row's number in the sheet.
//        Categories "frames", "lens", "contact_lens" and "products". The good rows are
//        stored in one transaction; a row whose barcode another item of the shop or an
//        earlier row carries is refused; a row equal to one an earlier import of the shop
//        stored is already imported and not stored again (ImportedRows). The same file
//        again, in the same category and rows, answers its first report and stores
//        nothing. A file that is no workbook, or holds more than 20,000 rows, is refused
//        with 422, one above 5 MB with 413.
class ImportRoutes {
public:
    ImportRoutes(DocumentStore& documents, const ShopBarcodes& barcodes);

    [[nodiscard]] Answer templateWorkbook(const RouteCall& call) const;
    [[nodiscard]] Answer bulkImport(const RouteCall& call) const;

private:
    DocumentStore& documents_;
    const ShopBarcodes& barcodes_;
    ImportedRows imported_;
};

} // namespace shop_backend
