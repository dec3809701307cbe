/*
 * Opens the shared contact-lens form in edit mode, handing it the record and its id.
 */
#include "screens/inventory/contact_lenses/edit_contact_lens_page.h"

EditContactLensPage::EditContactLensPage(FrameServices services, const ContactLensItemCL& record, QWidget* parent)
    : ContactLensFormPage(std::move(services), ContactLensFormMode::edit, record.id, record, parent) {}
