#pragma once

#include <QtGlobal>

// The page loads of a stock list: each load takes a ticket, and only the newest ticket's
// answer is shown, so that the late answer of an older load never replaces a newer one.
// The list is loading while a load is out.
class NewestLoads {
 public:
  // A new load's ticket.
  quint64 start() {
    ++out_;
    return ++newest_;
  }
  // The end of a load, whether its answer was shown or dropped.
  void end() { --out_; }
  bool isNewest(quint64 ticket) const { return ticket == newest_; }
  bool loading() const { return out_ > 0; }

 private:
  quint64 newest_ = 0;
  int out_ = 0;
};
