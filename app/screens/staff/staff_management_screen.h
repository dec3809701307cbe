#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "services/http/api_result.h"

class ApiService;
class BusySpinner;
class ColumnGridLayout;
class StockEmpty;

// The owner's page of staff logins: one card for each login of the shop, and the ways to
// add, view, edit and remove them. It loads when it starts and after every change; only
// the newest load's answer is shown.
class StaffManagementScreen final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit StaffManagementScreen(ApiService& api, QWidget* parent = nullptr);

  const Json& staff() const { return staff_; }
  bool isLoading() const { return loading_; }
  // The grid's column count for a natural width: 1 below 600, 2 below 900, 3 below 1300,
  // else 4.
  static int columnsFor(double width);

  void fetchStaff();
  // Asks first; the record's id names the login to delete.
  void deleteStaff(const Json& record);
  void showStaffFormDialog(std::optional<Json> existingStaff = std::nullopt);

 signals:
  // After each load settles, for whoever waits on it.
  void loaded();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Shows the answer of load number `load` when it is still the newest.
  void showStaff(int load, const ApiResult& result);
  void tellDeletion(const ApiResult& removed);
  void setLoading(bool loading);
  void rebuildCards();
  static std::optional<QString> ownerId();

  ApiService& api_;
  Json staff_ = Json::array();
  bool loading_ = false;
  int loadNumber_ = 0;
  BusySpinner* spinner_;
  StockEmpty* empty_;
  QWidget* grid_;
  ColumnGridLayout* gridLayout_;
};
