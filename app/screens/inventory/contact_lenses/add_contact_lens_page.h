#pragma once

#include "screens/inventory/contact_lenses/contact_lens_form_page.h"

// The page that adds a contact lens under a new random id.
class AddContactLensPage final : public ContactLensFormPage {
  Q_OBJECT

 public:
  explicit AddContactLensPage(FrameServices services, QWidget* parent = nullptr);
};
