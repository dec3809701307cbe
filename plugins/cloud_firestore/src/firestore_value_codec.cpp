/*
 * Translates plain JSON to Firestore's typed values and back by recursion: encodeValue and
 * encodeFields call each other for nested maps, and decodeValue and decodeFields do the same in
 * reverse. A typed value is an object whose key names the kind, so the field map {"a": 5} becomes
 * {"a": {"integerValue": "5"}} and decodes to {"a": 5} again. Kinds without a conversion become
 * null.
 */
#include "firestore_value_codec.h"

#include <string>

#include "cloud_firestore/firestore.h"

namespace plugins {

namespace {

// The marker must be the sole member and hold text; an object with further members is encoded as
// an ordinary map.
bool isTimestamp(const FirestoreValueCodec::Json& value) {
  return value.is_object() && value.size() == 1 && value.contains(Firestore::kTimestampKey) &&
         value[Firestore::kTimestampKey].is_string();
}

}  // namespace

// Tests the key and the member count, not the value behind the key.
bool FirestoreValueCodec::isServerTimestamp(const Json& value) {
  return value.is_object() && value.size() == 1 && value.contains(Firestore::kServerTimestampKey);
}

FirestoreValueCodec::Json FirestoreValueCodec::encodeValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return {{"nullValue", nullptr}};
    case Json::value_t::boolean:
      return {{"booleanValue", value.get<bool>()}};
    case Json::value_t::number_integer:
      return {{"integerValue", std::to_string(value.get<std::int64_t>())}};
    case Json::value_t::number_unsigned:
      return {{"integerValue", std::to_string(value.get<std::uint64_t>())}};
    case Json::value_t::number_float:
      return {{"doubleValue", value.get<double>()}};
    case Json::value_t::string:
      return {{"stringValue", value.get<std::string>()}};
    case Json::value_t::array: {
      Json values = Json::array();
      for (const auto& element : value) {
        values.push_back(encodeValue(element));
      }
      return {{"arrayValue", {{"values", values}}}};
    }
    case Json::value_t::object:
      if (isTimestamp(value)) {
        return {{"timestampValue", value[Firestore::kTimestampKey]}};
      }
      return {{"mapValue", {{"fields", encodeFields(value)}}}};
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return {{"nullValue", nullptr}};
}

FirestoreValueCodec::Json FirestoreValueCodec::encodeFields(const Json& object) {
  // Starts as an object, since a default Json is null and a map without fields must still be
  // written as {}.
  Json fields = Json::object();
  for (const auto& [name, value] : object.items()) {
    // A skipped marker leaves no entry at all; FirestoreWrite::collectPaths records the transform
    // for that field.
    if (!isServerTimestamp(value)) {
      fields[name] = encodeValue(value);
    }
  }
  return fields;
}

FirestoreValueCodec::Json FirestoreValueCodec::decodeValue(const Json& typed) {
  // Checked first because the code below needs a first member to read the kind from.
  if (!typed.is_object() || typed.empty()) {
    return nullptr;
  }
  const auto member = typed.begin();
  const std::string& kind = member.key();
  const Json& value = member.value();
  if (kind == "stringValue" || kind == "referenceValue") {
    return value;
  }
  if (kind == "booleanValue") {
    // The type test comes first because get<bool>() throws on other types; anything but a boolean
    // true gives false.
    return value.is_boolean() && value.get<bool>();
  }
  if (kind == "integerValue") {
    // Sent as text so that 64-bit values survive JavaScript readers.
    return value.is_string() ? Json(std::stoll(value.get<std::string>())) : value;
  }
  if (kind == "doubleValue") {
    // A whole number such as 5 is converted to 5.0, so the field stays a double when it is written
    // back; text in place of a number gives null.
    return value.is_number() ? Json(value.get<double>()) : Json(nullptr);
  }
  if (kind == "timestampValue") {
    return {{Firestore::kTimestampKey, value}};
  }
  if (kind == "mapValue") {
    // A missing "fields" member counts as an empty map, and a missing "values" below as an empty
    // array, so empty containers do not turn into null.
    return decodeFields(value.value("fields", Json::object()));
  }
  if (kind == "arrayValue") {
    Json values = Json::array();
    for (const auto& element : value.value("values", Json::array())) {
      values.push_back(decodeValue(element));
    }
    return values;
  }
  return nullptr;
}

FirestoreValueCodec::Json FirestoreValueCodec::decodeFields(const Json& fields) {
  Json object = Json::object();
  // Input that is not an object gives {}, so callers get an object in either case.
  if (fields.is_object()) {
    for (const auto& [name, typed] : fields.items()) {
      object[name] = decodeValue(typed);
    }
  }
  return object;
}

}  // namespace plugins
