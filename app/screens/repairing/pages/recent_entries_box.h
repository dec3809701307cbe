#pragma once

#include <QDate>
#include <QWidget>

#include <nlohmann/json.hpp>

// The card of the latest repair jobs under today's figures: a heading, then one entry
// per job in the order given (the name, the serial, and a line with its day, its
// delivery day and its amount), or a note when there are none.
class RecentEntriesBox final : public QWidget {
  Q_OBJECT

 public:
  RecentEntriesBox(const nlohmann::ordered_json& recent, const QString& currency,
                   const QDate& today = QDate::currentDate(), QWidget* parent = nullptr);

  // The texts shown, entry by entry, three lines each; empty with the note.
  const QList<QStringList>& entries() const { return entries_; }

 private:
  QList<QStringList> entries_;
};
