#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// The summary a receipt sends to the customer by WhatsApp. The asterisks are
// WhatsApp's bold marks. Its amounts are the receipt's, with their minor units and the
// shop's currency, and add up as on the receipt.
class ReceiptWhatsAppText {
 public:
  // One amount line: its label and the amount as written, with the currency.
  struct Line {
    QString label;
    QString value;
  };
  struct Pieces {
    QString shopName;
    QString customerName;
    QString serial;
    // Only repair jobs have a line for their repair details.
    std::optional<QString> repairDetails;
    QList<Line> amounts;
  };

  static QString message(const Pieces& pieces);
  // A repair job's pieces: its total, advance and balance.
  static Pieces forRepair(const nlohmann::ordered_json& record, const QString& shopName, const QString& currency);
  // An order's pieces: no repair line; subtotal, discount and tax as its receipt prints
  // them, then the net total, advance and balance.
  static Pieces forOrder(const nlohmann::ordered_json& record, const QString& shopName, const QString& currency);
  // The record's "whatsapp_number" unless empty, else its "contact_number", else empty.
  static QString phone(const nlohmann::ordered_json& record);
};
