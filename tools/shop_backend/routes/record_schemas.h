#pragma once

#include "record_schema.h"

namespace shop_backend {

// The one schema of each kind of record the routes write, shared by its creation and its
// changes (POST, PUT and PATCH). Each takes what the client's forms and the demo data
// send, and the leniencies they rely on: amounts a form sends as text, stock a hand or an
// older writer wrote as text or as a real.
class RecordSchemas {
public:
    [[nodiscard]] static const RecordSchema& lens();
    [[nodiscard]] static const RecordSchema& frame();
    [[nodiscard]] static const RecordSchema& contactLens();
    [[nodiscard]] static const RecordSchema& product();
    [[nodiscard]] static const RecordSchema& order();
    [[nodiscard]] static const RecordSchema& repair();
    [[nodiscard]] static const RecordSchema& sale();
    // One item of a sale's "products", and one of its "payments".
    [[nodiscard]] static const RecordSchema& saleLine();
    [[nodiscard]] static const RecordSchema& payment();
    [[nodiscard]] static const RecordSchema& vendor();
    [[nodiscard]] static const RecordSchema& ledgerEntry();
};

} // namespace shop_backend
