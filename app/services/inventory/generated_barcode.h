#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/sync/write_outcome.h"

class ApiService;

// The code a new item gets, since the item forms have no barcode field: 7 decimal
// digits, 1000000 plus the time in milliseconds since 1970 modulo 9000000. Two items can
// draw one code, so the shop's backend refuses a code another of its items carries
// ("DUPLICATE_BARCODE"), and a write of a made code then goes again with a new one.
class GeneratedBarcode {
 public:
  static QString at(qint64 millisecondsSinceEpoch);
  static QString now();

  // A write of a made code: `write` sends the item with the code it is given.
  using Write = std::function<QCoro::Task<WriteOutcome>(QString code)>;
  struct Written {
    WriteOutcome outcome;
    // The code the item went with last.
    QString code;
  };
  // `write` with `first`, and while the shop holds that code already, with a new one; a
  // few times at most, then the last refusal stands.
  static QCoro::Task<Written> send(QString first, Write write);
  // A new item's fields, their made "barcode" included, posted to `endpoint` as send does.
  static QCoro::Task<WriteOutcome> post(ApiService& api, nlohmann::ordered_json item, QString endpoint);

  // Whether the shop refused the code because another of its items carries it.
  static bool isTaken(const WriteOutcome& outcome);

  static constexpr int kMostTries = 5;

 private:
  // A code other than `previous`: the clock has moved on since, or is moved on here.
  static QString after(const QString& previous);
};
