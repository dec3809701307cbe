#pragma once

#include <vector>

#include <QObject>

#include "screens/customers/register/customer_item.h"

class ApiService;

// The register's second, small list: the pending records due today. Only a load that
// succeeds replaces it; a failed one is logged and the former rows stay.
class DueTodayList final : public QObject {
  Q_OBJECT

 public:
  explicit DueTodayList(ApiService& api, QObject* parent = nullptr);

  void fetchDueToday();

  const std::vector<CustomerItem>& rows() const { return rows_; }
  bool isLoading() const { return loading_; }

 signals:
  void changed();

 private:
  ApiService& api_;
  std::vector<CustomerItem> rows_;
  bool loading_ = false;
};
