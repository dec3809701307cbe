#pragma once

#include <QString>

#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "firebase_core/firebase_result.h"

namespace plugins {

// Cloud Firestore documents as plain JSON objects. Firestore's types map to JSON as
// text, integer, floating-point number (5.0 stays a double), boolean, null, object
// (map) and array, plus two marker objects:
//   {"__serverTimestamp": true}    written: the server's time of the write
//   {"__timestamp": "<RFC 3339>"}  read or written: a timestamp value
// Errors carry the client SDK's codes ("not-found", "permission-denied",
// "unavailable" when the server did not answer ...).
class Firestore {
 public:
  static constexpr const char* kInterfaceId = "zz.cloud_firestore.v1";
  static constexpr const char* kServerTimestampKey = "__serverTimestamp";
  static constexpr const char* kTimestampKey = "__timestamp";

  static nlohmann::ordered_json serverTimestamp() { return {{kServerTimestampKey, true}}; }

  virtual ~Firestore() = default;

  // None when the document does not exist.
  virtual QCoro::Task<FirebaseResult<std::optional<nlohmann::ordered_json>>> getDocument(QString collection,
                                                                                        QString id) = 0;
  // Replaces the document, or with `merge` writes only the given fields (nested maps
  // merged field by field); creates the document when missing.
  virtual QCoro::Task<FirebaseStatus> setDocument(QString collection, QString id, nlohmann::ordered_json data,
                                                  bool merge = false) = 0;
  // Replaces the given top-level fields; fails with "not-found" when the document
  // does not exist.
  virtual QCoro::Task<FirebaseStatus> updateDocument(QString collection, QString id,
                                                     nlohmann::ordered_json data) = 0;
};

}  // namespace plugins
