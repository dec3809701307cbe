/*
 * Puts the form on a page with a header and ties its end to the navigator. open() chooses the add
 * or edit page, connects the caller's callback and pushes the page. The back arrow, cancel and a
 * completed save all meet in close(), which signals only a save and then pops the page.
 */
#include "screens/inventory/contact_lenses/contact_lens_form_page.h"

#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/add_contact_lens_page.h"
#include "screens/inventory/contact_lenses/contact_lens_form.h"
#include "screens/inventory/contact_lenses/edit_contact_lens_page.h"
#include "screens/inventory/stock_ui/stock_page_header.h"

ContactLensFormPage::ContactLensFormPage(FrameServices services, ContactLensFormMode mode, QString id,
                                         std::optional<ContactLensItemCL> record, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("contactLensFormPage"));
  const bool edit = mode == ContactLensFormMode::edit;
  QString subtitle = l10n::text("cln_ui_add_sub");
  if (edit && record) {
    const QString type = record->lensType.value_or(QString());
    // Without a type the brand stands alone, so no separator is left hanging.
    subtitle = type.isEmpty() ? record->brand : record->brand + QStringLiteral(" • ") + type;
  }
  header_ = new StockPageHeader({.title = l10n::text(edit ? "cln_ui_edit_title" : "add_contact_lens_btn"),
                                 .subtitle = subtitle,
                                 .icon = ui::Icon::Eye,
                                 .onBack = [this] { close(std::nullopt); }},
                                this);
  // The record is moved away here, so the subtitle has to be built before this line.
  form_ = new ContactLensForm(std::move(services), mode, std::move(id), std::move(record), this);
  // A false becomes no value, so leaving without a save emits no closedWith.
  connect(form_, &ContactLensForm::finished, this, [this](bool saved) { close(saved ? std::optional(true) : std::nullopt); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(form_, 1);
}

void ContactLensFormPage::open(QWidget* context, FrameServices services, std::optional<ContactLensItemCL> record,
                               std::function<void()> onSaved) {
  Navigator* navigator = Navigator::of(context);
  // Without a navigator nothing opens and onSaved does not run.
  if (!navigator) {
    return;
  }
  ContactLensFormPage* page = record ? static_cast<ContactLensFormPage*>(new EditContactLensPage(std::move(services), *record))
                                     : new AddContactLensPage(std::move(services));
  // The navigator is the context, so the callback is dropped if the navigator goes first.
  connect(page, &ContactLensFormPage::closedWith, navigator, [onSaved = std::move(onSaved)](bool saved) {
    if (saved && onSaved) {
      onSaved();
    }
  });
  navigator->push(page);
}

void ContactLensFormPage::close(std::optional<bool> saved) {
  if (saved) {
    emit closedWith(*saved);
  }
  // Pops only while this page is on top; a repeated or late close must not take another page away.
  if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
    navigator->pop();
  }
}
