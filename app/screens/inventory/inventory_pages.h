#pragma once

#include "screens/inventory/frames/frame_services.h"

class QWidget;

// The stock control hub with the pages it opens, wired together: the frame list and
// form, and what the list opens in turn (report, import, labels).
class InventoryPages {
 public:
  static QWidget* stockControl(FrameServices services);
  static QWidget* frameList(FrameServices services);
};
