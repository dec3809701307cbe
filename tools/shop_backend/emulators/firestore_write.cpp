/*
 * Turns the JSON of one write into a checked FirestoreWrite. Every refusal is a
 * std::invalid_argument, whose text FirestoreEmulator::applyWrite() returns in a 400 answer. The
 * optional parts stay unset when absent, because an absent mask or precondition means something
 * else than an empty or false one.
 */
#include "firestore_write.h"

#include <stdexcept>

namespace shop_backend {

namespace {

using Json = FirestoreWrite::Json;

// The member when it is there; it must then have the type that `fits` checks.
const Json* optionalMember(const Json& object, const char* name, bool (Json::*fits)() const, const char* what)
{
    const auto found = object.find(name);
    if (found == object.end())
        return nullptr;
    // Checked before callers use get(): the JSON library's own type errors are not
    // std::invalid_argument, so applyWrite() would not catch them. An explicit null counts as
    // present and is refused here.
    if (!((*found).*fits)())
        throw std::invalid_argument(std::string("\"") + name + "\" must be " + what);
    return &*found;
}

FirestoreFieldPath fieldPath(const Json& text)
{
    if (!text.is_string())
        throw std::invalid_argument("A field path must be text");
    return FirestoreFieldPath(text.get<std::string>());
}

} // namespace

FirestoreWrite FirestoreWrite::parse(const Json& write)
{
    if (!write.is_object() || !write.contains("update") || !write["update"].is_object())
        throw std::invalid_argument("Only update writes are supported");
    const Json& update = write["update"];
    FirestoreWrite parsed;
    const Json* name = optionalMember(update, "name", &Json::is_string, "text");
    // A missing name becomes empty text, which the "/documents/" test then refuses.
    parsed.name = name ? name->get<std::string>() : std::string();
    if (parsed.name.find("/documents/") == std::string::npos)
        throw std::invalid_argument("Invalid document name \"" + parsed.name + "\"");
    const Json* fields = optionalMember(update, "fields", &Json::is_object, "a map of values");
    parsed.fields = fields ? *fields : Json::object();
    // Looks at the top level only; values nested inside maps are taken as they come.
    for (const auto& [field, value] : parsed.fields.items()) {
        if (!value.is_object())
            throw std::invalid_argument("The value of \"" + field + "\" must be a typed value");
    }
    if (const Json* mask = optionalMember(write, "updateMask", &Json::is_object, "an object")) {
        const Json* paths = optionalMember(*mask, "fieldPaths", &Json::is_array, "a list");
        // Makes the mask present even when it lists no paths. applyWrite() then keeps the stored
        // fields, whereas no mask at all replaces them.
        parsed.mask.emplace();
        for (const Json& path : paths ? *paths : Json::array())
            parsed.mask->push_back(fieldPath(path));
    }
    if (const Json* precondition = optionalMember(write, "currentDocument", &Json::is_object, "an object")) {
        const Json* exists = optionalMember(*precondition, "exists", &Json::is_boolean, "true or false");
        if (!exists)
            throw std::invalid_argument("A precondition needs \"exists\"");
        parsed.mustExist = exists->get<bool>();
    }
    const Json* transforms = optionalMember(write, "updateTransforms", &Json::is_array, "a list");
    for (const Json& transform : transforms ? *transforms : Json::array()) {
        // A missing member reads as null, which differs from "REQUEST_TIME", so other kinds of
        // transform are refused rather than skipped.
        if (!transform.is_object() || transform.value("setToServerValue", Json()) != "REQUEST_TIME")
            throw std::invalid_argument("Unsupported field transform");
        // A missing path arrives as null and is refused by fieldPath().
        parsed.serverTimeFields.push_back(fieldPath(transform.value("fieldPath", Json())));
    }
    return parsed;
}

} // namespace shop_backend
