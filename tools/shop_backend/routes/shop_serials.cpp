/*
 * Keeps a serial to one record by reducing it to the same text on both sides: SQL does so for
 * stored bodies, C++ for incoming fields, and a lookup matches the two. The check and the storing
 * are separate steps, so the lock from hold() has to span both.
 */
#include "shop_serials.h"

namespace shop_backend {

namespace {

// A serial as SQL compares it: its text, or a whole number's, without blanks around it.
constexpr const char* kSerialKey = "trim(CAST(json_extract(body, '$.serial') AS TEXT))";

constexpr const char* kBlanks = " \t\r\n";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(kBlanks);
    // Without this, substr would throw on a text of blanks only.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The serial of `fields` as compared; nothing for none, a blank one or one of another kind.
std::optional<std::string> serialOf(const ShopSerials::Json& fields)
{
    const auto serial = fields.find("serial");
    if (serial == fields.end())
        return std::nullopt;
    // A fraction, a boolean or null leaves this empty, and so counts as no serial, like a blank
    // text.
    std::string text;
    if (serial->is_string())
        text = trimmed(serial->get<std::string>());
    else if (serial->is_number_integer())
        text = serial->dump();
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

void ShopSerials::addIndex(DocumentStore& documents, const std::string& collection)
{
    std::string name = collection.substr(collection.rfind('/') + 1) + "_by_serial";
    documents.addIndex(name, collection, kSerialKey);
}

std::unique_lock<std::mutex> ShopSerials::hold()
{
    // One mutex for the whole process, shared by all shops and collections.
    static std::mutex serials;
    return std::unique_lock(serials);
}

void ShopSerials::trim(Json& fields)
{
    const auto serial = fields.find("serial");
    if (serial != fields.end() && serial->is_string())
        *serial = trimmed(serial->get<std::string>());
}

std::optional<Answer> ShopSerials::taken(DocumentStore& documents, const DocumentStore::Scope& scope,
    const Json& fields, const std::string& id, const std::string& noun)
{
    const auto serial = serialOf(fields);
    if (!serial)
        return std::nullopt;
    // Two rows suffice: if one is the record itself, the other is a different one. The condition
    // repeats the indexed expression, which SQLite requires to use the index.
    const Json holders
        = documents.select(scope, {.where = std::string(kSerialKey) + " = ?3", .values = {*serial}, .limit = 2})
              .documents;
    for (const Json& holder : holders) {
        if (holder.at("_id") != id)
            return Answer::failure(409, "DUPLICATE_SERIAL", "Another " + noun + " already carries the serial " + *serial);
    }
    return std::nullopt;
}

} // namespace shop_backend
