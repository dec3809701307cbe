#pragma once

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/lenses/list/lens_list_actions.h"

class QWidget;

// The stock control hub with the pages it opens, wired together: the frame and lens
// lists and forms, and what the lists open in turn (report, import, labels).
class InventoryPages {
 public:
  // `lensForms` brings the lens form for a new line and an edit, and the stock dialog;
  // the rest of the lens list's actions are wired here.
  static QWidget* stockControl(FrameServices services, LensListActions lensForms = {});
  static QWidget* frameList(FrameServices services);
  static QWidget* lensList(FrameServices services, LensListActions lensForms);
};
