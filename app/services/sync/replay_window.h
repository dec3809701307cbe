#pragma once

#include <map>

#include <QObject>
#include <QSet>
#include <QString>

// The entries of a replay taken in their queued order and not yet answered, each with the
// records it touches (ReplayResources). An entry may be sent once no earlier entry still
// open touches one of its records; `answered` tells those waiting that one has closed.
class ReplayWindow : public QObject {
  Q_OBJECT

 public:
  void open(int position, QSet<QString> resources);
  bool isClear(int position) const;
  void close(int position);

 signals:
  void answered();

 private:
  std::map<int, QSet<QString>> open_;
};
