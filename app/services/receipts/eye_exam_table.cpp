/*
 * Fills a fixed grid of four rows by four cells, building each key from a section and a field name
 * and looking it up in the decoded examination. Key prefixes, row labels, field names and headings
 * are matched by index alone, so a change of order in one must be made in the others.
 */
#include "services/receipts/eye_exam_table.h"

#include <optional>

#include "core/json_decoding.h"
#include "core/json_values.h"
#include "l10n/localizer.h"

namespace {

constexpr std::array<const char*, 4> kSections{"RIGHT EYE", "LEFT EYE", "ADD", "IPD"};

}  // namespace

EyeExamTable EyeExamTable::of(const nlohmann::ordered_json& record) {
  const std::optional<nlohmann::ordered_json> stored =
      json_values::decodedObject(json_values::member(record, "eye_data"));
  // An empty object stands in for a failed decode, so the lookups below need no special case.
  const nlohmann::ordered_json examination = stored.value_or(nlohmann::ordered_json::object());
  EyeExamTable table{{{{l10n::text("right"), {}},
                       {l10n::text("left"), {}},
                       {QStringLiteral("ADD"), {}},
                       {QStringLiteral("IPD"), {}}}}};
  for (std::size_t section = 0; section < kSections.size(); ++section) {
    for (std::size_t field = 0; field < kFields.size(); ++field) {
      // Section 1 with field 2 gives "LEFT EYE AXIS".
      const std::string key = std::string(kSections[section]) + ' ' + kFields[field];
      table.rows[section].cells[field] = json_values::textOrEmpty(json_values::member(examination, key.c_str()));
    }
  }
  return table;
}

std::array<QString, 4> EyeExamTable::headings() {
  return {QStringLiteral("SPH"), QStringLiteral("CYL"), QStringLiteral("AXS"), QStringLiteral("VA")};
}
