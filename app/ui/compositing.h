#pragma once

// Whether the desktop composes translucent windows. Without a compositing window manager
// on X11 the transparent parts of a window are drawn black, so a dialog must not rely
// on them there.
class Compositing {
 public:
  static bool isActive();
};
