#pragma once

#include <utility>

#include <QString>

// How an export the user asked for ended: the file written, a dialog cancelled, or a
// failure with a sentence that says why. Failures are values: the callers include
// coroutines, where an exception must never escape.
class [[nodiscard]] ExportResult {
 public:
  static ExportResult written(QString path) { return {Kind::Written, std::move(path)}; }
  static ExportResult cancelled() { return {Kind::Cancelled, QString()}; }
  static ExportResult failed(QString error) { return {Kind::Failed, std::move(error)}; }

  bool isWritten() const { return kind_ == Kind::Written; }
  bool isCancelled() const { return kind_ == Kind::Cancelled; }
  bool isFailed() const { return kind_ == Kind::Failed; }

  // The written file's path; empty unless written.
  QString path() const { return isWritten() ? text_ : QString(); }
  // Empty unless failed.
  QString error() const { return isFailed() ? text_ : QString(); }

 private:
  enum class Kind { Written, Cancelled, Failed };

  ExportResult(Kind kind, QString text) : kind_(kind), text_(std::move(text)) {}

  Kind kind_;
  QString text_;
};
