#pragma once

#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

// What the sales table shows of one sale of the register's page, read leniently from the
// backend's record: absent values are empty.
struct SalesRow {
  QString id;
  QString name;
  QString phone;  // "contact_number", else "contact"
  QString serial;
  QString amount;  // as the backend wrote it, "0" when absent
  QString paymentMethod;
  QString date;  // "created_at" through displayDate()
  QString type;
  QString remarks;

  static SalesRow of(const nlohmann::ordered_json& sale);

  // "#" and the serial, or "#----" without one.
  QString serialCell() const;
  // The first letter of the name in capitals, "S" for no name.
  QString avatarLetter() const;
  // "PRESCRIPTION", and for a prescription the line under it: "advance_cash" while the
  // remarks carry "ADV_PAID" or "Advance" (as written), else "balance_clear".
  bool isPrescription() const;
  QString prescriptionLineKey() const;
  // A phone a chat can be opened for: not empty and not "N/A".
  bool hasChatPhone() const;

  // The WhatsApp chat of a phone: the digits alone; after a leading "+" as they are, and an
  // 11-digit number starting with 0 as the Pakistani "92" and its other ten digits.
  static QString normalizePhone(const QString& phone);
  static QUrl chatLink(const QString& phone);
  // "dd/MM/yyyy" of a stored time in local time; "-" for absent, empty or "null"; a text
  // that is no time as it stands.
  static QString displayDate(const nlohmann::ordered_json& value);
  // The same for a text, without the "-".
  static QString localDay(const QString& stored);
  // The register's "sortBy" of a table's data column (0 name to 5 type); "created_at" for
  // any other.
  static QString sortColumn(int column);
};
