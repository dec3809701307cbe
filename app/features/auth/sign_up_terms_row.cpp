/*
 * Lays out the acceptance checkbox, its words and the link in one row with the message line below,
 * and passes a click on the link on as linkActivated(). It applies no rule itself: the checkbox is
 * read, and the texts and the error are set, from outside.
 */
#include "features/auth/sign_up_terms_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/field_message.h"
#include "ui/link_button.h"

SignUpTermsRow::SignUpTermsRow(QWidget* parent)
    : QWidget(parent),
      checkBox_(new QCheckBox(this)),
      agreement_(new QLabel(this)),
      link_(new LinkButton(this, true)),
      error_(new FieldMessage(this)) {
  checkBox_->setCursor(Qt::PointingHandCursor);
  agreement_->setProperty("role", QStringLiteral("caption"));
  agreement_->setProperty("tone", QStringLiteral("text"));

  link_->setObjectName(QStringLiteral("termsLink"));
  connect(link_, &QPushButton::clicked, this, &SignUpTermsRow::linkActivated);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(checkBox_);
  row->addWidget(agreement_);
  row->addWidget(link_);
  // The stretch takes up the spare width, so the three widgets stay together at the leading edge,
  // which is the right one in a right-to-left layout.
  row->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(row);
  layout->addWidget(error_);
}

void SignUpTermsRow::setTexts(const QString& agreement, const QString& link) {
  agreement_->setText(agreement);
  link_->setText(link);
}

void SignUpTermsRow::setError(const QString& message) { error_->setMessage(message); }

QString SignUpTermsRow::error() const { return error_->text(); }
