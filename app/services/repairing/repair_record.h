#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// The body a repair job is written with, new or edited: fifteen text members in a fixed
// order, four of them with a camelCase twin that older readers look for. It carries no
// status, payment method or id: the register's status change and the backend add those.
class RepairRecord {
 public:
  using Json = nlohmann::ordered_json;

  struct Fields {
    std::optional<QString> shopId;  // null in the body when there is none
    QString name;
    QString whatsappNumber;
    QString remarks;
    QString serial;  // as the backend issued it, without the shown "R-"; "N/A" for none
    QString totalAmount;
    QString advanceAmount;
    QString balance;
    QString date;     // "dd/MM/yyyy", as the form keeps it
    QString dueDate;  // likewise
  };

  static Json body(const Fields& fields);
  // A form date "d/M/yyyy" as "yyyy-MM-dd" (day and month padded, the year as it is); an
  // empty or blank date as the empty text; any text that is not three parts split by
  // "/" unchanged.
  static QString wireDate(const QString& formDate);
};
