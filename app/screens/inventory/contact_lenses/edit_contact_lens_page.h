#pragma once

#include "screens/inventory/contact_lenses/contact_lens_form_page.h"

// The page that edits the contact lens given.
class EditContactLensPage final : public ContactLensFormPage {
  Q_OBJECT

 public:
  EditContactLensPage(FrameServices services, const ContactLensItemCL& record, QWidget* parent = nullptr);
};
