/*
 * Keeps barcodes unique across the item collections of a shop. A write that carries a code is
 * checked and carried out under one mutex, so no other write made through the same object can take
 * the code in between. The mutex is not recursive: a callback that calls write() or writeMany() on
 * this object would lock it twice.
 */
#include "shop_barcodes.h"

#include "inventory_collections.h"

namespace shop_backend {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

} // namespace

std::optional<std::string> ShopBarcodes::codeOf(const Json& fields)
{
    const auto barcode = fields.find("barcode");
    if (barcode == fields.end() || !barcode->is_string())
        return std::nullopt;
    // A scan finds an item by its code without the blanks around it.
    std::string code = barcode->get<std::string>();
    const auto first = code.find_first_not_of(kBlanks);
    // For " 0123\n", first is 1 and the last kept character is at 4, so substr(1, 4) gives "0123".
    code = first == std::string::npos ? std::string() : code.substr(first, code.find_last_not_of(kBlanks) - first + 1);
    if (code.empty() || code == "null")
        return std::nullopt;
    return code;
}

ShopBarcodes::ShopBarcodes(DocumentStore& documents)
    : documents_(documents)
{
}

Answer ShopBarcodes::write(const Item& item, const Json& fields, const std::function<Answer()>& write) const
{
    const std::optional<std::string> barcode = codeOf(fields);
    if (!barcode)
        return write();
    std::lock_guard lock(mutex_);
    // An item that keeps its stored code skips the search, so a record sharing a code with another
    // can still be edited.
    if (storedBarcode(item) != barcode && heldByAnother(item, *barcode))
        return Answer::failure(409, "DUPLICATE_BARCODE", "Another item of the shop carries the barcode " + *barcode);
    return write();
}

Answer ShopBarcodes::writeMany(const std::string& shop, const std::function<Answer(const Taken&)>& write) const
{
    std::lock_guard lock(mutex_);
    // With no collection of its own, this item matches no holder, so any item found carrying the
    // code counts as taken.
    const Item anyItem {shop, {}, std::nullopt};
    return write([this, &anyItem](const std::string& code) { return heldByAnother(anyItem, code); });
}

std::optional<std::string> ShopBarcodes::storedBarcode(const Item& item) const
{
    if (!item.storedId)
        return std::nullopt;
    const auto stored = documents_.find({item.shop, std::string(item.collection)}, *item.storedId);
    return stored ? codeOf(*stored) : std::nullopt;
}

bool ShopBarcodes::heldByAnother(const Item& item, const std::string& barcode) const
{
    for (const std::string_view collection : inventory_collections::all) {
        // Two rows per collection are enough: one may be the item itself, the second is then
        // another.
        const DocumentStore::Page holders = documents_.select({item.shop, std::string(collection)},
            {.where = "trim(json_extract(body, '$.barcode'), char(32, 9, 13, 10)) = ?3", .values = {barcode}, .limit = 2});
        for (const Json& holder : holders.documents) {
            if (collection != item.collection || holder.at("_id") != item.storedId.value_or(std::string()))
                return true;
        }
    }
    return false;
}

} // namespace shop_backend
