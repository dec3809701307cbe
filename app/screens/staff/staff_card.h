#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;

#include <nlohmann/json.hpp>

#include "ui/icons.h"

// One staff login on the staff page: its initial, name and account type, its e-mail,
// phone number and joining date, and the buttons that view, edit and remove it. The
// buttons carry the record itself, never its place in the list.
class StaffCard final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit StaffCard(Json record, QWidget* parent = nullptr);

  const Json& record() const { return record_; }
  // The record's name, "N/A" without one.
  static QString nameOf(const Json& record);
  // The first character of the name upper-cased, "S" without a name.
  static QString initialOf(const Json& record);
  // "Mar 05, 2025" of a creation time as the text states it, with no move to local time;
  // "N/A" when it is missing or not a date.
  static QString joinedText(const Json& record);
  // The creation time as the text states it; invalid when it is not one.
  static QDateTime createdAt(const Json& record);

 signals:
  void viewRequested(const Json& record);
  void editRequested(const Json& record);
  void removeRequested(const Json& record);

 private:
  // `code`: a number or date that reads left to right in every language.
  static QWidget* infoRow(ui::Icon icon, const QString& text, bool code = false);

 public:
  // A label of a value that reads left to right, placed at the reading start of its row.
  static void keepLeftToRight(QLabel* label);

  Json record_;
};
