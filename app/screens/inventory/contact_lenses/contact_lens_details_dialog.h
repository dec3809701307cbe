#pragma once

#include <functional>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/contact_lens_item.h"

class AppDialog;
class QWidget;

// The read-only details of a contact lens in sections of tiles (each value copied to the
// clipboard with a click), with its ways to a stock change and to the form.
class ContactLensDetailsDialog {
 public:
  struct Actions {
    std::function<void(const ContactLensItemCL&)> updateStock{};
    std::function<void(const ContactLensItemCL&)> edit{};
  };

  // Opens the dialog over `context` and returns at once.
  static AppDialog* show(QWidget* context, const FrameServices& services, const ContactLensItemCL& item,
                         Actions actions);
  // "04 Mar 2026": two-digit day, the English month abbreviation, the year.
  static QString formatDate(const QDateTime& moment);
  // The text as it stands, or "—" when it is absent or blank.
  static QString _v(const std::optional<QString>& text);
};
