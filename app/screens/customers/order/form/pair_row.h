#pragma once

#include <functional>

#include <QFrame>

#include <nlohmann/json.hpp>

// One pair of glasses already in the order: its number, the frame ("custom_frame" when
// typed blank), the lenses of each side, the price or a note that it is unknown, and
// buttons to edit or remove it. The pair being edited is highlighted.
class PairRow final : public QFrame {
  Q_OBJECT

 public:
  PairRow(int index, const nlohmann::ordered_json& cartItem, bool editing, std::function<void()> onEdit,
          std::function<void()> onRemove, QWidget* parent = nullptr);
};
