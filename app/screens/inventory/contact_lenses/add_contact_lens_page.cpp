#include "screens/inventory/contact_lenses/add_contact_lens_page.h"

#include <QUuid>

AddContactLensPage::AddContactLensPage(FrameServices services, QWidget* parent)
    : ContactLensFormPage(std::move(services), ContactLensFormMode::add,
                          QUuid::createUuid().toString(QUuid::WithoutBraces), std::nullopt, parent) {}
