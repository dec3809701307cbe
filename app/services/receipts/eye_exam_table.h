#pragma once

#include <array>

#include <QString>

#include <nlohmann/json.hpp>

// The eye examination an order keeps under "eye_data" (a map, or its JSON text, encoded
// once or more), as the receipt's table of four rows shows it: the right eye, the left
// eye, the addition and the interpupillary distance, each with SPH, CYL, axis and visual
// acuity. A value the order lacks, or an examination that does not read, is an empty cell.
struct EyeExamTable {
  struct Row {
    QString label;
    std::array<QString, 4> cells;
  };

  // The stored fields of each section of "eye_data", as in "RIGHT EYE SPH".
  static constexpr std::array<const char*, 4> kFields{"SPH", "CYL", "AXIS", "VA"};

  std::array<Row, 4> rows;

  static EyeExamTable of(const nlohmann::ordered_json& record);
  // The column headings after the empty corner: "SPH", "CYL", "AXS", "VA".
  static std::array<QString, 4> headings();
};
