#pragma once

#include <vector>

#include <QtGlobal>

#include "screens/customers/register/customer_item.h"

// One page of the register and the number of records that match its filters.
struct CustomerPage {
  std::vector<CustomerItem> items;
  qint64 total = 0;
};
