#pragma once

#include <QList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "utils/settled_search.h"

class DecoratedField;
class FloatingDropdown;
class OrderFormModel;
class QLineEdit;
class QVBoxLayout;

// The customer's name with search as you type: the recent customers for an empty field,
// those of them a text of one or two characters finds, the backend's search from three;
// the list opens when the empty field gets the focus, and only while it has customers to
// offer. The backend is asked once the typing pauses, not at each keystroke: offline, each
// of those requests would only fail. Picking a customer fills the form from that earlier
// order.
class CustomerNameSearch final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit CustomerNameSearch(OrderFormModel& model, QWidget* parent = nullptr);

  QLineEdit* input() const;
  DecoratedField* field() const { return field_; }
  FloatingDropdown* dropdown() const { return dropdown_; }
  // The form's state again: the name copied in when the field is empty.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void recompute(const QString& text);
  void searchBackend(const QString& query);
  void showOptions(const QList<Json>& options);
  void openWithOptions();

  OrderFormModel& model_;
  DecoratedField* field_;
  QWidget* panelHolder_;
  QVBoxLayout* panelLayout_;
  FloatingDropdown* dropdown_;
  QList<Json> options_;
  QString asked_;
  SettledSearch backendSearch_{[this](const QString& query) { searchBackend(query); }};
};
