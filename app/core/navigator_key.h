#pragma once

#include <QPointer>

class Navigator;

// The root navigator, for code that must navigate without a page of its own (logout).
class NavigatorKey {
 public:
  // Null while no root view exists.
  Navigator* navigator() const { return navigator_; }
  void attach(Navigator* navigator) { navigator_ = navigator; }

 private:
  QPointer<Navigator> navigator_;
};

// The one key of the root navigator, made when the library loads.
inline NavigatorKey navigatorKey;
