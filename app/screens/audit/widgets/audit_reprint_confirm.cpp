/*
 * Builds a modal confirmation card with a heading, a question and two buttons, and turns the
 * buttons into the dialog's result. It prints nothing itself: the caller acts on whether the
 * dialog was accepted.
 */
#include "screens/audit/widgets/audit_reprint_confirm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/card.h"
#include "ui/colors.h"
#include "ui/kit_button.h"

// The button can be parented to the card here because the base class, which provides the card, is
// constructed before the members.
AuditReprintConfirm::AuditReprintConfirm(QWidget* parent)
    : CardDialog(420, parent),
      print_(new KitButton(l10n::text("pos_reprint_z"), PosUi::primaryButton(), ui::Icon::Print, card())) {
  setObjectName(QStringLiteral("auditReprintConfirm"));
  setModal(true);
  setWindowTitle(l10n::text("pos_reprint_z"));

  auto* text = new QLabel(l10n::text("pos_reprint_z_confirm"), card());
  // Plain text keeps a character such as < in a translation from being read as markup.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setProperty("tone", QStringLiteral("text"));

  auto* cancel = new KitButton(l10n::text("cancel"), PosUi::outlineButton(), std::nullopt, card());
  cancel->setAction([this] { reject(); });
  print_->setAction([this] { accept(); });
  setConfirmButton(print_);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(print_);

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(22, 22, 22, 20);
  layout->setSpacing(16);
  layout->addWidget(PosUi::dialogHeader(ui::colors::navy, ui::Icon::Print, l10n::text("pos_reprint_z")));
  layout->addWidget(text);
  layout->addLayout(buttons);
}
