/*
 * Splits a field path into segments and walks them through nested typed maps, where each level
 * sits under "mapValue" and "fields". find() and remove() stop at a missing step, while set()
 * builds the missing levels through childFields().
 */
#include "firestore_field_path.h"

#include <stdexcept>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The "fields" of a typed map value, made a map when it was anything else.
Json& childFields(Json& typed)
{
    if (!typed.is_object() || !typed.contains("mapValue"))
        typed = {{"mapValue", {{"fields", Json::object()}}}};
    Json& map = typed["mapValue"];
    if (!map.contains("fields") || !map["fields"].is_object())
        map["fields"] = Json::object();
    return map["fields"];
}

} // namespace

FirestoreFieldPath::FirestoreFieldPath(const std::string& text)
{
    std::string segment;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Comes before the backtick test, so an escaped backtick inside quotes joins the name
        // instead of closing it. "`odd.name`.x" gives the segments "odd.name" and "x".
        if (quoted && c == '\\' && i + 1 < text.size())
            segment += text[++i];
        else if (c == '`')
            quoted = !quoted;
        else if (c == '.' && !quoted) {
            segments_.push_back(segment);
            segment.clear();
        } else
            segment += c;
    }
    // The last segment has no dot after it. Adding it here also means segments_ is never empty,
    // which back() relies on in set() and remove().
    segments_.push_back(segment);
    // Refuses "", "a." and "a..b", each of which leaves an empty segment.
    for (const auto& name : segments_) {
        if (name.empty())
            throw std::invalid_argument("Invalid field path: " + text);
    }
}

const FirestoreFieldPath::Json* FirestoreFieldPath::find(const Json& fields) const
{
    const Json* level = &fields;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        // Reading an absent key of a const object with [] is undefined, so contains() has to come
        // first.
        if (!level->is_object() || !level->contains(segments_[i]))
            return nullptr;
        const Json& value = (*level)[segments_[i]];
        if (i + 1 == segments_.size())
            return &value;
        if (!value.is_object() || !value.contains("mapValue"))
            return nullptr;
        level = &value["mapValue"]["fields"];
    }
    return nullptr;
}

void FirestoreFieldPath::set(Json& fields, Json value) const
{
    // Setting "shop.address" when "shop" holds a text value replaces that text with a map.
    Json* level = &fields;
    for (std::size_t i = 0; i + 1 < segments_.size(); ++i)
        level = &childFields((*level)[segments_[i]]);
    (*level)[segments_.back()] = std::move(value);
}

void FirestoreFieldPath::remove(Json& fields) const
{
    Json* level = &fields;
    for (std::size_t i = 0; i + 1 < segments_.size(); ++i) {
        if (!level->is_object() || !level->contains(segments_[i]))
            return;
        Json& value = (*level)[segments_[i]];
        if (!value.is_object() || !value.contains("mapValue"))
            return;
        level = &childFields(value);
    }
    // The parent map stays, even when this empties it.
    if (level->is_object())
        level->erase(segments_.back());
}

} // namespace shop_backend
