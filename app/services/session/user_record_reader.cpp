/*
 * Reads an account's user record through ApiService and sorts the outcome into record, missing or
 * unknown. Only an HTTP 404 counts as missing; whatever else yields no record is unknown, so a
 * lost connection is not mistaken for an account that does not exist.
 */
#include "services/session/user_record_reader.h"

#include "services/http/api_service.h"
#include "services/http/api_url.h"

UserRecordReader::UserRecordReader(ApiService& api) : api_(api) {}

QCoro::Task<UserRecordReader::Answer> UserRecordReader::read(QString id) {
  QCoro::Task<ApiResult> reading = api_.get(pathOf(id));
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    const ApiError& error = result.error();
    const bool missing = error.kind == ApiError::Kind::Http && error.status == 404;
    co_return Answer{missing ? Answer::Kind::Missing : Answer::Kind::Unknown, nullptr, error.message};
  }
  const ApiResponse& response = result.value();
  // An offline acknowledgement arrives as an ok result, so it has to be caught before the body is
  // taken for a record.
  if (ApiService::isOfflineAck(response)) {
    const QString reason = response.sessionRefused ? QStringLiteral("the backend refused the session's sign-in (HTTP 401)")
                                                   : QStringLiteral("the backend could not be reached");
    co_return Answer{Answer::Kind::Unknown, nullptr, reason};
  }
  if (!response.body.is_object()) {
    co_return Answer{Answer::Kind::Unknown, nullptr, QStringLiteral("the answer is not a JSON object")};
  }
  co_return Answer{Answer::Kind::Record, response.body, QString()};
}

QString UserRecordReader::pathOf(const QString& id) { return ApiUrl::item(QStringLiteral("/api/users"), id); }
