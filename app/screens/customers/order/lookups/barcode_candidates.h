#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// How the order form's pickers look a scanned code up on the backend.
template <class Item>
struct CandidateSearch {
  // One inventory request for a text; failures answer nothing.
  std::function<QCoro::Task<QList<Item>>(QString text)> query;
  std::function<bool(const Item&, const QString& code)> matchesExactly;
  std::function<QString(const Item&)> barcode;
  // Items kept by the prefix rule are one entry per key.
  std::function<QString(const Item&)> key;
  // Whether the code is still what the field holds; an answer for an older text is dropped.
  std::function<bool()> stillWanted;
};

// The shortest barcode a prefix may match.
inline constexpr qsizetype kShortestPrefixBarcode = 6;

// The candidates for `code`: the items of the whole code's answer that match it exactly;
// otherwise, asking for ever shorter prefixes down to six characters, the items whose
// barcode (six characters or more) starts the code, from the first prefix that finds
// any; otherwise the whole code's answer. At most 1 + (length - 6) requests. Nothing
// once the field's text has moved on: no further prefix is asked then.
template <class Item>
QCoro::Task<std::optional<QList<Item>>> barcodeCandidates(CandidateSearch<Item> search, QString code) {
  QCoro::Task<QList<Item>> asking = search.query(code);
  const QList<Item> whole = co_await asking;
  if (!search.stillWanted()) {
    co_return std::nullopt;
  }
  QList<Item> exact;
  for (const Item& item : whole) {
    if (search.matchesExactly(item, code)) {
      exact.append(item);
    }
  }
  if (!exact.isEmpty()) {
    co_return exact;
  }
  QList<Item> kept;
  QStringList keys;
  for (qsizetype n = code.size() - 1; n >= kShortestPrefixBarcode && kept.isEmpty(); --n) {
    QCoro::Task<QList<Item>> prefixAsking = search.query(code.left(n));
    const QList<Item> answer = co_await prefixAsking;
    if (!search.stillWanted()) {
      co_return std::nullopt;
    }
    for (const Item& item : answer) {
      const QString barcode = search.barcode(item).trimmed();
      if (barcode.size() < kShortestPrefixBarcode || !code.startsWith(barcode)) {
        continue;
      }
      const QString key = search.key(item);
      if (const qsizetype at = keys.indexOf(key); at >= 0) {
        kept[at] = item;
      } else {
        keys.append(key);
        kept.append(item);
      }
    }
  }
  co_return kept.isEmpty() ? whole : kept;
}
