#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

class ApiService;

// Deletes the stock items a list has ticked, one after the other.
class ItemDeletions {
 public:
  struct Tally {
    int deleted = 0;
    // "<id>: <why>" for each item the backend did not delete.
    QStringList failures;
  };

  // `urlOf` gives the address of an item by its id. `owner`: the list that asked; once it
  // is gone, no further item is deleted.
  static QCoro::Task<Tally> each(ApiService& api, QStringList ids, std::function<QString(const QString&)> urlOf,
                                 QPointer<QObject> owner);
};
