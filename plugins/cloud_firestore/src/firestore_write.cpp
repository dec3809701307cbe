/*
 * Builds the JSON of one Firestore write. The constructor walks the data and collects mask paths
 * and server-timestamp transforms; toJson joins them with the encoded fields, and the mode decides
 * which parts are sent.
 */
#include "firestore_write.h"

#include <algorithm>
#include <cctype>

#include "cloud_firestore/firestore.h"
#include "firestore_value_codec.h"

namespace plugins {

FirestoreWrite::FirestoreWrite(QString documentName, Json data, Mode mode)
    : documentName_(std::move(documentName)), data_(std::move(data)), mode_(mode) {
  // For {"a": {"b": 1}}, Merge descends and records a.b, so other fields of a survive; Update
  // records a and replaces it whole.
  collectPaths(data_, std::string(), mode_ == Mode::Merge, true);
}

std::string FirestoreWrite::quoteSegment(const std::string& name) {
  // Only letters, digits and underscores without a leading digit stay bare. A name like "a.b" is
  // quoted, or its dot would read as a path separator.
  const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
                     std::all_of(name.begin(), name.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (plain) {
    return name;
  }
  std::string quoted = "`";
  for (const char c : name) {
    if (c == '`' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "`";
}

void FirestoreWrite::collectPaths(const Json& object, const std::string& prefix, bool descend, bool recordMask) {
  for (const auto& [name, value] : object.items()) {
    const std::string path = prefix + quoteSegment(name);
    // An empty map counts as a leaf and gets its own mask path, because descending into it would
    // record nothing.
    const bool nestedMap = value.is_object() && !value.empty() && !value.contains(Firestore::kTimestampKey);
    if (FirestoreValueCodec::isServerTimestamp(value)) {
      transforms_.push_back({{"fieldPath", path}, {"setToServerValue", "REQUEST_TIME"}});
    } else if (nestedMap) {
      if (recordMask && !descend) {
        maskPaths_.push_back(path);
      }
      // Markers deeper in a map still become transforms.
      collectPaths(value, path + ".", true, recordMask && descend);
    } else if (recordMask) {
      maskPaths_.push_back(path);
    }
  }
}

FirestoreWrite::Json FirestoreWrite::toJson() const {
  Json write = {
      {"update", {{"name", documentName_.toStdString()}, {"fields", FirestoreValueCodec::encodeFields(data_)}}}};
  // Mask paths are collected in Replace mode too but left out here, as a write without a mask
  // replaces the whole document.
  if (mode_ != Mode::Replace) {
    write["updateMask"] = {{"fieldPaths", maskPaths_}};
  }
  if (!transforms_.empty()) {
    write["updateTransforms"] = transforms_;
  }
  // This precondition makes the server reject an update of a missing document instead of creating
  // it.
  if (mode_ == Mode::Update) {
    write["currentDocument"] = {{"exists", true}};
  }
  return write;
}

}  // namespace plugins
