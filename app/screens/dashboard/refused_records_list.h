#pragma once

#include <QList>
#include <QWidget>

#include "screens/dashboard/refused_record.h"

class AppDialog;
class QLabel;

// The records the server refused for good, one block each: what it was, the request and
// the time, and the server's reason. They stay in the outbox's dead letters on this PC
// only; this list reads them and changes nothing.
class RefusedRecordsList final : public QWidget {
  Q_OBJECT

 public:
  explicit RefusedRecordsList(const QList<RefusedRecord>& records, QWidget* parent = nullptr);

  // A dialog over `context` with the dead letters kept now; deleted once closed.
  static AppDialog* open(QWidget* context);

  const QList<RefusedRecord>& records() const { return records_; }
  // Each record's reason, as shown.
  const QList<QLabel*>& reasonLabels() const { return reasons_; }

 private:
  QWidget* block(const RefusedRecord& record);

  QList<RefusedRecord> records_;
  QList<QLabel*> reasons_;
};
