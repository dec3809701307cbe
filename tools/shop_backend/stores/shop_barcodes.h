#pragma once

#include "answer.h"
#include "document_store.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace shop_backend {

// One barcode names one item of a shop, whatever its kind, so that a scan finds one item:
// frames, lenses, contact lenses and products are written through here. An empty code (the
// lenses of a range have none) names nothing, and an item may keep the code it holds even
// where an older record shares it.
class ShopBarcodes {
public:
    using Json = nlohmann::ordered_json;
    // The item a write is for: its shop and collection, and its store id once it exists.
    struct Item {
        std::string shop;
        std::string_view collection;
        std::optional<std::string> storedId;
    };

    explicit ShopBarcodes(DocumentStore& documents);

    // `write`'s answer, unless `fields` give the item a barcode another item of the shop
    // carries: then a 409 "DUPLICATE_BARCODE" and nothing written. No other item's barcode
    // is written between the check and `write`.
    [[nodiscard]] Answer write(const Item& item, const Json& fields, const std::function<Answer()>& write) const;

    // Whether an item of the shop carries a code.
    using Taken = std::function<bool(const std::string& code)>;
    // `write`'s answer for a write of many items of `shop` (an import), which checks their
    // codes with the test it is given; no other item's code is written meanwhile.
    [[nodiscard]] Answer writeMany(const std::string& shop, const std::function<Answer(const Taken&)>& write) const;

    // The code `fields` give an item, without the blanks around it; nothing when they give
    // none that names something (absent, empty or "null").
    [[nodiscard]] static std::optional<std::string> codeOf(const Json& fields);

private:
    [[nodiscard]] std::optional<std::string> storedBarcode(const Item& item) const;
    [[nodiscard]] bool heldByAnother(const Item& item, const std::string& barcode) const;

    DocumentStore& documents_;
    mutable std::mutex mutex_;
};

} // namespace shop_backend
