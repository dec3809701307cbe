#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <nlohmann/json.hpp>

class ApiService;

// Reads an account's user record on the backend and tells apart what the session's
// decisions rest on: a record, the backend saying there is none, or not knowing.
// Decisions go by status and shape, never by the wording of an answer.
class UserRecordReader {
 public:
  struct Answer {
    enum class Kind {
      Record,   // a JSON object from the backend or its cached copy
      Missing,  // the backend answered 404
      Unknown,  // offline acknowledgement, another failure, or not an object
    };
    Kind kind = Kind::Unknown;
    // The record, for Kind::Record.
    nlohmann::ordered_json record;
    // Why there is no record, fit for a log line.
    QString reason;

    bool isRecord() const { return kind == Kind::Record; }
  };

  explicit UserRecordReader(ApiService& api);

  QCoro::Task<Answer> read(QString id);

  // The record's path, the id kept as one path segment.
  static QString pathOf(const QString& id);

 private:
  ApiService& api_;
};
