#pragma once

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/lenses/list/lens_list_actions.h"

class QWidget;

// The stock control hub with the pages it opens, wired together: the frame, lens and
// contact-lens and product lists and forms, and what the lists open in turn (report, import, labels,
// stock changes).
class InventoryPages {
 public:
  static QWidget* stockControl(FrameServices services, QWidget* parent = nullptr);
  // The hub with other lens forms and stock dialog in place of the shop's own, as tests
  // bring them; the rest of the lens list's actions are wired here.
  static QWidget* stockControl(FrameServices services, LensListActions lensForms, QWidget* parent = nullptr);
  static QWidget* frameList(FrameServices services);
  static QWidget* lensList(FrameServices services, LensListActions lensForms);
  static QWidget* contactLensList(FrameServices services);
  static QWidget* productList(FrameServices services);
  // The lens form for a new line and an edit, and the stock dialog sending its change.
  static LensListActions lensForms(FrameServices services);
};
