#pragma once

#include <vector>

#include <QDateTime>
#include <QList>
#include <QString>

#include "screens/customers/register/customer_item.h"
#include "services/export/excel_row.h"

// The register's records as spreadsheet rows: the fixed columns of an order or repair
// job, then the order's eye prescription one column per entry. Values read from the
// record keep their kind (a number stays a number cell); a date that does not read is
// written as the record holds it rather than lost.
class CustomerExportRows {
 public:
  // `withType` adds the "Type" column, for the register of both kinds.
  static ExcelRow rowOf(const CustomerItem& row, bool withType);
  static QList<ExcelRow> rowsOf(const std::vector<CustomerItem>& rows, bool withType);
  // "customers_export_2025_03_05_14_07" for that local moment.
  static QString fileName(const QDateTime& now);
};
