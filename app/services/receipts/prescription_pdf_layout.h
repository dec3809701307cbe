#pragma once

#include <nlohmann/json.hpp>

class ReceiptPdfParts;

// What only a prescription order's printed receipt has: its glasses, one box per pair
// as on the screen (or the two columns whole for a single pair), and the table of its
// eye examination. The order's remarks are shown on the screen only.
class PrescriptionPdfLayout {
 public:
  static void glasses(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record);
  static void eyeTable(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record);
};
