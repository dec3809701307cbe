#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// The writes the crash test's writer enqueues, one per number, and the check that a
// stored outbox text is the whole entry of one of them.
namespace queued_writes {

inline constexpr const char* kEndpoint = "http://127.0.0.1:8080/api/sales";

QString keyOf(qint64 number);
nlohmann::ordered_json bodyOf(qint64 number);
bool isWholeEntryOf(const std::string& text, qint64 number);

}  // namespace queued_writes
