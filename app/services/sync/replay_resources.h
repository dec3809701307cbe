#pragma once

#include <QSet>
#include <QString>

#include <nlohmann/json_fwd.hpp>

class QUrl;

// The records an outbox entry writes or names, as names: two entries that share one are
// replayed one after the other, in their queued order, so that a change of a record never
// overtakes an earlier change of it or the writing of a record it refers to (a shift's
// open, its movements and its close; two edits of one order). Entries with nothing in
// common may overtake each other.
//
// Deliberately broad: every path segment after the collection, every id-like member at
// any depth of the body, and the whole path of a PUT or PATCH. Only the shop's own id is
// left out, since every entry of a replay names it.
class ReplayResources {
 public:
  static QSet<QString> of(const QUrl& url, const QString& method, const nlohmann::ordered_json& body,
                          const QString& shop);
};
