#include "screens/sales/sale_form/sale_print_question.h"

#include <memory>

#include <QLabel>
#include <QPointer>

#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/dialog_answer.h"

QCoro::Task<bool> SalePrintQuestion::ask(QWidget* parent) {
  QCoro::Task<int> answering = DialogAnswer::of(open(parent));
  co_return co_await std::move(answering) == QDialog::Accepted;
}

AppDialog* SalePrintQuestion::open(QWidget* parent) {
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* no = AppButtons::secondary(QStringLiteral("No"), [dialog] { (*dialog)->reject(); });
  KitButton* yes = AppButtons::primary(QStringLiteral("Yes, Print"), [dialog] { (*dialog)->accept(); },
                                       {.icon = ui::Icon::Print});
  no->setObjectName(QString::fromLatin1(kNoName));
  yes->setObjectName(QString::fromLatin1(kYesName));
  auto* text = new QLabel(QStringLiteral("Would you like to print a beautiful receipt after saving this sale?"));
  text->setWordWrap(true);
  *dialog = new AppDialog({.title = QStringLiteral("Print Receipt?"),
                           .icon = ui::Icon::Print,
                           .color = ui::colors::accent,
                           .child = text,
                           .actions = {no, yes},
                           .maxWidth = 420},
                          parent);
  (*dialog)->setObjectName(QString::fromLatin1(kObjectName));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}
