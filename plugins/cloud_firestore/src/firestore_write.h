#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace plugins {

// One write of a Firestore commit: the document's fields, the field mask that says
// which fields it touches, the server-timestamp transforms and the precondition.
class FirestoreWrite {
 public:
  using Json = nlohmann::ordered_json;

  enum class Mode {
    Replace,  // the whole document
    Merge,    // the given leaf fields, nested maps merged
    Update,   // the given top-level fields of an existing document
  };

  FirestoreWrite(QString documentName, Json data, Mode mode);

  // The element of the commit's "writes" array.
  Json toJson() const;

  // A field path segment, quoted with backticks unless it is a plain name.
  static std::string quoteSegment(const std::string& name);

 private:
  void collectPaths(const Json& object, const std::string& prefix, bool descend, bool recordMask);

  QString documentName_;
  Json data_;
  Mode mode_;
  Json maskPaths_ = Json::array();
  Json transforms_ = Json::array();
};

}  // namespace plugins
