#pragma once

#include <QtGlobal>

// The entries a ledger page is adding or deleting. A balance the backend read while one
// of them was on its way may or may not count it already, and the page moves its balance
// by that entry itself; so only a read that no write overlapped may replace the balance.
class LedgerWrites {
 public:
  // Taken when a read is sent, to ask about when its answer comes.
  struct Mark {
    quint64 sent = 0;
    bool quiet = false;
  };

  Mark mark() const { return {sent_, inFlight_ == 0}; }
  void started();
  void ended();
  // No write was on its way at any moment since `mark`.
  bool quietSince(const Mark& mark) const { return mark.quiet && inFlight_ == 0 && sent_ == mark.sent; }

 private:
  quint64 sent_ = 0;
  int inFlight_ = 0;
};
