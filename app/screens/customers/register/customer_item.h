#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/record_read.h"

// One row of the customer register: a prescription order or a repair job, with the few
// fields the register works with read into types, and the record as the backend sent it.
// Rows are values that never change; a change makes a new row. Rows are matched by id.
struct CustomerItem {
  using Json = nlohmann::ordered_json;

  QString id;
  QString name;
  std::optional<int> age;
  QString contactNumber;
  QString whatsappNumber;
  QString serial;
  QString status;
  // "prescriptions" or "repairing".
  QString type;
  double discount = 0;
  double balance = 0;
  double totalAmountPaid = 0;
  // Local wall-clock time.
  std::optional<QDateTime> createdAt;
  // The eye prescription as JSON text.
  std::optional<QString> eyeData;
  // Shared by every row made from it, never changed.
  std::shared_ptr<const Json> raw;
  // The status and balance shown are a change that waits in the outbox.
  bool pending = false;

  // A record whose identifying or contact texts are of another kind (a number under
  // "id") cannot be read: the caller's page fails with it. Other values read leniently.
  static RecordRead<CustomerItem> fromJson(std::shared_ptr<const Json> row, const QString& type);

  Json toJson() const;
  CustomerItem copyWith(const QString& newStatus, double newBalance) const;

  // The creation time written with "Z"s, as servers in other time zones sent it, is
  // still the shop's own wall-clock time.
  static std::optional<QDateTime> readCreatedAt(const Json& value);
};
