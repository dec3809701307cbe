#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

class ApiService;
class DecoratedField;
class FloatingDropdown;
class QLineEdit;
class SaleOptionList;

// The customer's name with the recently saved customers as choices: all of them for an
// empty field, those a text of one or two characters finds, and the backend's search
// from three characters, asked at each change. An answer is shown only while the field
// still holds the text it was asked for. Picking a customer fills name and telephone.
class SaleCustomerField final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  SaleCustomerField(ApiService& api, std::function<void(const Json&)> onPicked, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  DecoratedField* field() const { return field_; }
  SaleOptionList* options() const { return options_; }
  FloatingDropdown* dropdown() const { return dropdown_; }
  // Loads the recently saved customers once.
  void loadRecent();
  const QList<Json>& recent() const { return recent_; }
  // "Name is required" under an empty name; whether the name passes.
  bool validate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edited(const QString& text);
  void showOptions(const QList<Json>& options, bool open);
  bool stillAsks(const QString& query) const;

  ApiService& api_;
  std::function<void(const Json&)> onPicked_;
  QLineEdit* input_;
  DecoratedField* field_;
  SaleOptionList* options_;
  FloatingDropdown* dropdown_;
  QList<Json> recent_;
};
