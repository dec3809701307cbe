/*
 * Fills the card of a CardDialog with a badge, two centred labels and a button, all set up once in
 * the constructor. The tone picks only the colours of badge and button. The style properties are
 * set before the dialog is first shown, so the sheet finds them when it polishes the widgets. A
 * click on the button accepts the dialog.
 */
#include "ui/message_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/icon_badge.h"

namespace {

// Rich text only for the line breaks and the line height: the message's own markup is
// shown as typed.
QString centredWithBreaks(const QString& message) {
  // Escaping has to come first, or the added line breaks would be escaped as well: "a<b" and a new
  // line become "a&lt;b<br>".
  QString html = message.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return QStringLiteral("<div align=\"center\" style=\"line-height:150%\">%1</div>").arg(html);
}

}  // namespace

MessageDialog::MessageDialog(ui::Icon icon, const QString& title, const QString& message, const QString& button,
                             QWidget* parent, Tone tone)
    : CardDialog(kCardWidth, parent),
      title_(new QLabel(title, card())),
      message_(new QLabel(card())),
      closeButton_(new QPushButton(button, card())) {
  setWindowTitle(title);
  title_->setProperty("role", QStringLiteral("heading"));
  title_->setProperty("tone", QStringLiteral("ink"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);
  message_->setProperty("tone", QStringLiteral("text"));
  // Set outright, so Qt does not guess the format from the text.
  message_->setTextFormat(Qt::RichText);
  message_->setText(centredWithBreaks(message));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);

  closeButton_->setProperty("kind", QStringLiteral("primary"));
  const bool success = tone == Tone::Success;
  if (success) {
    closeButton_->setProperty("look", QStringLiteral("success"));
  }
  closeButton_->setCursor(Qt::PointingHandCursor);
  setConfirmButton(closeButton_);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(28, 28, 28, 24);
  layout->setSpacing(14);
  layout->addWidget(new IconBadge(icon, success ? "success" : "brand", card()), 0, Qt::AlignHCenter);
  layout->addWidget(title_);
  layout->addWidget(message_);
  layout->addSpacing(6);
  layout->addWidget(closeButton_);
}
