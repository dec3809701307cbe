#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shop_backend {

// A dotted Firestore field path ("shop.address", "`odd.name`.x") and the typed
// "fields" maps it points into.
class FirestoreFieldPath {
public:
    using Json = nlohmann::ordered_json;

    explicit FirestoreFieldPath(const std::string& text);

    // The typed value at the path, or null when there is none.
    [[nodiscard]] const Json* find(const Json& fields) const;
    // Sets the typed value, creating the maps on the way.
    void set(Json& fields, Json value) const;
    void remove(Json& fields) const;

private:
    std::vector<std::string> segments_;
};

} // namespace shop_backend
