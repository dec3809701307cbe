/*
 * Stacks a label, a line edit and a message line. The message label is also the only store of the
 * current error: setError() writes it and error() reads it back.
 */
#include "features/auth/sign_in_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "features/auth/terms_fonts.h"

SignInField::SignInField(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), input_(new QLineEdit(this)), error_(new QLabel(this)) {
  label_->setFont(TermsFonts::text(10, true));
  label_->setStyleSheet(QStringLiteral("color: #334155;"));
  // Lets a shortcut in the label's text, if it has one, move the focus to the input.
  label_->setBuddy(input_);
  input_->setFont(TermsFonts::text(11));
  input_->setMinimumHeight(42);
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: #F8FAFC; color: #0F172A; border: 1px solid #CBD5E1;"
                                       "  border-radius: 10px; padding: 0 10px; }"
                                       "QLineEdit:focus { border: 1px solid #DC2626; background: white; }"));
  error_->setFont(TermsFonts::text(9));
  error_->setStyleSheet(QStringLiteral("color: #DC2626;"));
  error_->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the field grows only once setError() gets a
  // non-empty message.
  error_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  layout->addWidget(label_);
  layout->addWidget(input_);
  layout->addWidget(error_);
}

QString SignInField::text() const { return input_->text(); }

void SignInField::setLabel(const QString& label) { label_->setText(label); }

void SignInField::setError(const QString& message) {
  error_->setText(message);
  error_->setVisible(!message.isEmpty());
}

QString SignInField::error() const { return error_->text(); }
