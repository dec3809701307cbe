#pragma once

#include <nlohmann/json.hpp>

class QWidget;

// The cards of what an order makes: its glasses (one box per pair when it has several,
// else the frame and lens columns whole with the remarks) and its eye examination table.
class OrderGlassesCards {
 public:
  static QWidget* glasses(const nlohmann::ordered_json& record);
  static QWidget* eyeExamination(const nlohmann::ordered_json& record);
};
