#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// What an order's receipt writes about the customer and the order, read from the record
// as stored: the gender line, the number to call, who booked it and how it is fulfilled.
class OrderReceiptTexts {
 public:
  using Json = nlohmann::ordered_json;

  // The gender ("Not specified" when absent), " / 40 Yrs" for an age, and the date of
  // birth in brackets on a line of its own ("05 Mar 1990"; as stored when it is no date).
  static QString genderLine(const Json& record);
  // "contact_number", else "whatsapp_number"; empty when neither.
  static QString contact(const Json& record);
  // "Booked by …": the owner's role for an e-mail address, else the name; nothing when
  // "created_by_name" is blank.
  static std::optional<QString> bookedBy(const Json& record);
  // "Self-Collection" unless the order says otherwise.
  static QString fulfillmentMode(const Json& record);
  static bool isDelivery(const Json& record);
  // Outsourced only for the number 1 or true; the text "1" is not.
  static bool isOutsourced(const Json& record);
};
