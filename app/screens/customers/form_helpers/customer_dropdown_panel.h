#pragma once

#include <functional>

#include <QFrame>
#include <QList>

#include <nlohmann/json.hpp>

class RowButton;

// The floating panel under the order form's customer search: a header with the number
// of earlier orders found, then one row per order (name, telephone, serial badge and
// date), in the order given. Picking a row calls `onSelected` with its order record.
// 550 logical pixels wide, at most 450 high; the rows scroll.
class CustomerDropdownPanel final : public QFrame {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  CustomerDropdownPanel(std::function<void(const Json&)> onSelected, const QList<Json>& records,
                        QWidget* parent = nullptr);

  const QList<RowButton*>& rows() const { return rows_; }

 private:
  QWidget* header(qsizetype count);
  RowButton* row(const Json& record);

  std::function<void(const Json&)> onSelected_;
  QList<RowButton*> rows_;
};
