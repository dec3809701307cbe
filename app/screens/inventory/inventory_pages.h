#pragma once

#include "screens/inventory/frames/frame_services.h"

class QWidget;

// The stock control hub with the pages it opens, wired together: the frame list and
// form, the contact-lens list and form, and what the lists open in turn (report, import, labels).
class InventoryPages {
 public:
  static QWidget* stockControl(FrameServices services);
  static QWidget* frameList(FrameServices services);
  static QWidget* contactLensList(FrameServices services);
};
