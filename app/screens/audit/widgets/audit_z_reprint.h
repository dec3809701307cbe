#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

class QWidget;

namespace plugins {
class DocumentPrinter;
}

// A closed shift's Z report printed again from the snapshot the till stored at close,
// marked as a duplicate, on the roll width this workstation keeps.
class AuditZReprint {
 public:
  // Refuses a row without a stored snapshot; otherwise asks first and prints only once
  // the user confirms while `context` is still shown. Failures show as a message over
  // `context`.
  static void start(QWidget* context, const nlohmann::ordered_json& row, const QString& currency,
                    plugins::DocumentPrinter* printer);

 private:
  // Prints `snapshot` now; false when it cannot be built or printed.
  static bool print(QWidget* context, const nlohmann::ordered_json& snapshot, const QString& currency,
                    plugins::DocumentPrinter* printer);
};
