#pragma once

#include <QList>
#include <QSignalSpy>
#include <QVariant>

// What a signal carried, as a test compares it.
class SpyValues {
 public:
  // The first argument of every emission `spy` caught, oldest first.
  template <typename Value>
  static QList<Value> first(const QSignalSpy& spy) {
    QList<Value> values;
    for (const QList<QVariant>& call : spy) {
      values << call.at(0).value<Value>();
    }
    return values;
  }
};
