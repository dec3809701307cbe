#pragma once

#include <nlohmann/json.hpp>

namespace plugins {

// Converts between plain JSON (see Firestore) and Firestore's typed values
// ({"stringValue": ...}, {"integerValue": "5"}, {"mapValue": {"fields": ...}} ...).
class FirestoreValueCodec {
 public:
  using Json = nlohmann::ordered_json;

  static Json encodeValue(const Json& value);
  // A JSON object as a "fields" map. Server-timestamp markers are left out: they are
  // written as transforms.
  static Json encodeFields(const Json& object);
  static Json decodeValue(const Json& typed);
  static Json decodeFields(const Json& fields);

  static bool isServerTimestamp(const Json& value);
};

}  // namespace plugins
