#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "ui/card_dialog.h"

class QPlainTextEdit;

// A void or edit event's record as it stood, as indented JSON that can be selected and
// copied but not changed. The JSON is plain text: names in it never turn into markup.
class AuditSnapshotDialog : public CardDialog {
  Q_OBJECT

 public:
  // `subtitle` names the event, who made it and when.
  AuditSnapshotDialog(const nlohmann::ordered_json& snapshot, const QString& subtitle, QWidget* parent = nullptr);

  QPlainTextEdit* jsonView() const { return json_; }

  // Opened over `parent`, deleted once closed.
  static AuditSnapshotDialog* open(const nlohmann::ordered_json& snapshot, const QString& subtitle, QWidget* parent);

 private:
  QPlainTextEdit* json_;
};
