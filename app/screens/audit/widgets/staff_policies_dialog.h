#pragma once

#include <optional>

#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/audit/audit_api.h"

class ApiService;
class AppDialog;
class QVBoxLayout;

// The owner's dialog of the till policies: the owner's override PIN, then one row for
// each staff member with the discount and cash-out limits, the manager, blind close and
// X report switches and, for a manager, the PIN. Every change is sent at once, one key at
// a time, and the dialog then shows what the backend holds; it keeps nothing itself.
class StaffPoliciesDialog final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // Opens the dialog over `context`; it deletes itself as it closes.
  static AppDialog* open(QWidget* context, ApiService& api);

  explicit StaffPoliciesDialog(ApiService& api, QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  const std::optional<QString>& errorKey() const { return errorKey_; }

  void load();
  // The PIN and the limit asked for in a dialog of their own, checked, then saved.
  void setPin(const QString& staffId);
  void editNumber(const QString& staffId, const QString& key, const QString& titleKey, const Json& current);

 signals:
  // After each load settles, for whoever waits on it.
  void loaded();

 private:
  void showAnswer(const AuditApi::Answer& answer);
  // Sent now; the snack and the reload only while the dialog is open, the change itself
  // reaches the backend in any case.
  void save(const QString& staffId, Json changes);
  void rebuild();
  QWidget* ownerLine();
  QWidget* staffTable();
  QWidget* flagSwitch(const QString& staffId, const char* key, const Json& policy);
  QWidget* limitCell(const QString& staffId, const char* key, const char* titleKey, const Json& policy);

  AuditApi api_;
  bool loading_ = true;
  std::optional<QString> errorKey_;
  Json owner_ = Json::object();
  Json staff_ = Json::array();
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
};
