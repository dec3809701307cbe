#pragma once

#include "firestore_field_path.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// One update write of a Firestore commit, read and checked before anything is written:
//   {"update": {"name", "fields"}, "updateMask": {"fieldPaths": [...]},
//    "currentDocument": {"exists"}, "updateTransforms": [{"fieldPath", "setToServerValue"}]}
// Of the transforms, only setting the server's time ("REQUEST_TIME") is known.
struct FirestoreWrite {
    using Json = nlohmann::ordered_json;

    std::string name;
    Json fields; // typed values by field name
    std::optional<std::vector<FirestoreFieldPath>> mask;
    std::optional<bool> mustExist;
    std::vector<FirestoreFieldPath> serverTimeFields;

    // Throws std::invalid_argument naming what is malformed.
    [[nodiscard]] static FirestoreWrite parse(const Json& write);
};

} // namespace shop_backend
