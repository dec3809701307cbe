#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// What one earlier order shows in the customer look-up panel. A missing value (absent,
// null or blank) shows a stand-in, so every record can be listed.
struct CustomerPanelRow {
  // The "name", else "Unknown".
  QString title;
  // The "contact_number", else the "whatsapp_number"; nothing when neither is there, for
  // which the panel says that there is no telephone number.
  std::optional<QString> phone;
  // The "serial", else "N/A".
  QString serial;
  // The "date" as "05 Mar, 2024" when it reads as an ISO-8601 date (a blank or "T"
  // before the time), else its text unchanged; "N/A" when there is none.
  QString date;

  static CustomerPanelRow fromRecord(const nlohmann::ordered_json& record);
};
