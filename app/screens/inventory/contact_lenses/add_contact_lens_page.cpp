/*
 * Starts the shared contact lens form in add mode, drawing one new id per page.
 */
#include "screens/inventory/contact_lenses/add_contact_lens_page.h"

#include "core/new_uuid.h"

AddContactLensPage::AddContactLensPage(FrameServices services, QWidget* parent)
    : ContactLensFormPage(std::move(services), ContactLensFormMode::add,
                          newUuid(), std::nullopt, parent) {}
