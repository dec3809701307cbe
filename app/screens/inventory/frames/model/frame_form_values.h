#pragma once

#include <QString>

// The texts of the frame form's fields, as typed.
struct FrameFormValues {
  QString brand{};
  QString model{};
  QString color{};
  QString size{};
  QString type{};
  QString shape{};
  QString gender{};
  QString purchase{};
  QString selling{};
  QString stock{};
  QString minStock{};
  QString supplier{};
  QString supplierPhone{};
  QString description{};
};
