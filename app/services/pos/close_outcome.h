#pragma once

#include <QtGlobal>

#include <nlohmann/json.hpp>

// What a shift's close came to.
struct CloseOutcome {
  // The Z number the closing transaction took here; the backend may have given the shift
  // another one, which the row then holds.
  qint64 zSeq = 0;
  // The shift row after the close and the backend's answer.
  nlohmann::ordered_json shift;
  // The backend accepted the close at once.
  bool synced = false;
};
