#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "screens/inventory/contact_lenses/model/contact_lens_form_mode.h"
#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/contact_lens_item.h"

class ContactLensForm;
class StockPageHeader;

// The page around the contact-lens form: its header and the form. It takes itself off
// the navigator when the form is done or the back arrow is pressed, and tells its
// opener true after a save.
class ContactLensFormPage : public QWidget {
  Q_OBJECT

 public:
  ContactLensForm* form() const { return form_; }
  StockPageHeader* header() const { return header_; }

  // Pushes the add page (no record) or the edit page over `context`'s navigator;
  // `onSaved` runs when it closes with true.
  static void open(QWidget* context, FrameServices services, std::optional<ContactLensItemCL> record,
                   std::function<void()> onSaved);

 signals:
  void closedWith(bool saved);

 protected:
  ContactLensFormPage(FrameServices services, ContactLensFormMode mode, QString id,
                      std::optional<ContactLensItemCL> record, QWidget* parent);

 private:
  void close(std::optional<bool> saved);

  ContactLensForm* form_;
  StockPageHeader* header_;
};
