#pragma once

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

class DecoratedField;
class FloatingDropdown;
class OrderFormModel;
class QLineEdit;
class QListView;
class QStringListModel;

// The vendor of an outsourced order: a search over the shop's vendors with the list
// floating under the field (at most 350 by 250). A choice keeps the vendor's id; any
// typing after it voids the choice; a field left empty shows the chosen vendor's name.
class VendorSearch final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit VendorSearch(OrderFormModel& model, QWidget* parent = nullptr);

  void refresh();
  DecoratedField* field() const { return field_; }
  QLineEdit* input() const;
  QListView* list() const { return list_; }
  FloatingDropdown* dropdown() const { return dropdown_; }
  void choose(int row);

 private:
  void showOptions();

  OrderFormModel& model_;
  DecoratedField* field_;
  QStringListModel* names_;
  QListView* list_;
  FloatingDropdown* dropdown_;
  QList<Json> options_;
};
