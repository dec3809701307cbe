#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/staff/staff_form.h"
#include "ui/icons.h"

class AppDialog;
class AppFieldGrid;
class ApiService;
class DecoratedField;
class KitButton;
class QLineEdit;
class QWidget;

// The form of a staff login, new or edited, in a dialog that only its buttons close. It
// checks the fields, sends through StaffLoginSave, and on success closes and runs
// `onSaved`; on a failure it stays open with everything typed and says why.
class StaffFormDialog {
 public:
  using Json = nlohmann::ordered_json;

  // Opens the dialog over `context` and returns it at once; it deletes itself on closing.
  static AppDialog* open(QWidget* context, ApiService& api, std::optional<Json> record,
                         std::optional<QString> ownerId, std::function<void(bool edited)> onSaved);

 private:
  StaffFormDialog(ApiService& api, std::optional<Json> record, std::optional<QString> ownerId,
                  std::function<void(bool)> onSaved);

  QWidget* body();
  DecoratedField* field(StaffForm::Field field, const char* labelKey, ui::Icon icon);
  QString typed(StaffForm::Field field) const;
  // Shows each field's problem under it; answers whether there was none.
  bool validate();
  void setSaving(bool saving);
  static QCoro::Task<> save(std::shared_ptr<StaffFormDialog> self);

  ApiService& api_;
  StaffForm form_;
  std::optional<QString> ownerId_;
  std::function<void(bool)> onSaved_;
  QPointer<AppDialog> dialog_;
  std::array<QPointer<DecoratedField>, 4> fields_{};
  QPointer<AppFieldGrid> fieldGrid_;
  QPointer<KitButton> cancel_;
  QPointer<KitButton> saveButton_;
  bool saving_ = false;
};
