#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/record_read.h"

// One spectacle frame of the inventory ("/api/inventory/frames"). A value: a change makes
// a new frame. Each field bears the name of its JSON key; a frame built field by field
// names them (`FrameModel{.id = ..., .brand = ...}`).
// Every field has an initialiser, so fields left out of a designated initialiser are blank.
struct FrameModel {
  using Json = nlohmann::ordered_json;

  QString id{};
  QString barcode{};
  // The shop that owns the frame.
  QString user_id{};
  QString brand{};
  QString model_number{};
  QString color{};
  QString size{};
  QString frame_type{};
  QString shape{};
  QString gender{};
  double purchase_price = 0;
  double selling_price = 0;
  qint64 stock_quantity = 0;
  // The frame's own low-stock level.
  qint64 min_stock_level = 0;
  QString supplier_name{};
  QString supplier_contact{};
  qint64 total_sold = 0;
  double total_revenue = 0;
  QString description{};
  // Now unless given, as in the blank record, so that a record never writes a date that
  // is no date.
  QDateTime created_at = QDateTime::currentDateTime();
  QDateTime updated_at = QDateTime::currentDateTime();

  // A frame from a backend row, read leniently; the dates come from "date_added" and
  // "last_updated". Fails only on a date that is present but not a text.
  static RecordRead<FrameModel> fromJson(const Json& row);
  // Every text empty, every number 0, both dates now.
  static FrameModel empty();
  // The backend's map: all 21 keys in the backend's order, the dates as "created_at" and
  // "updated_at".
  Json toJson() const;
  // The frame after a stock change; everything else, `created_at` included, stays.
  FrameModel copyWith(qint64 stockQuantity, const QDateTime& updatedAt) const;

  // The frame's lenient number readers.
  static qint64 _toInt(const Json& value);
  static double _toDouble(const Json& value);
};
