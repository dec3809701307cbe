#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// The summary a receipt sends to the customer by WhatsApp. The asterisks are
// WhatsApp's bold marks.
class ReceiptWhatsAppText {
 public:
  struct Pieces {
    QString shopName;
    QString customerName;
    QString serial;
    // Only repair jobs have a line for their repair details.
    std::optional<QString> repairDetails;
    QString total;
    QString advance;
    QString balance;
    QString currency;
  };

  static QString message(const Pieces& pieces);
  // A repair job's pieces, its values as stored ("0" for an absent amount).
  static Pieces forRepair(const nlohmann::ordered_json& record, const QString& shopName, const QString& currency);
  // An order's pieces: no repair line, its amounts as stored ("0" when absent).
  static Pieces forOrder(const nlohmann::ordered_json& record, const QString& shopName, const QString& currency);
  // The record's "whatsapp_number" unless empty, else its "contact_number", else empty.
  static QString phone(const nlohmann::ordered_json& record);
};
