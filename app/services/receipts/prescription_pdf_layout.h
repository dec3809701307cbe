#pragma once

#include <nlohmann/json.hpp>

class ReceiptPdfParts;

// What only a prescription order's printed receipt has: its frames and lenses, as two
// rows for a single pair or two rows a pair, and the table of its eye examination.
class PrescriptionPdfLayout {
 public:
  static void glasses(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record);
  // The header row, then each eye line that has a value, then the interpupillary
  // distance when there is one.
  static void eyeTable(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record);
};
