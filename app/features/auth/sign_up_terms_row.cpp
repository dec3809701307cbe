#include "features/auth/sign_up_terms_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SignUpTermsRow::SignUpTermsRow(QWidget* parent)
    : QWidget(parent),
      checkBox_(new QCheckBox(this)),
      agreement_(new QLabel(this)),
      link_(new QPushButton(this)),
      error_(new QLabel(this)) {
  checkBox_->setCursor(Qt::PointingHandCursor);
  checkBox_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 18px; height: 18px; }"));
  agreement_->setStyleSheet(QStringLiteral("color: #334155;"));

  link_->setObjectName(QStringLiteral("termsLink"));
  link_->setFlat(true);
  link_->setCursor(Qt::PointingHandCursor);
  link_->setStyleSheet(
      QStringLiteral("QPushButton { border: none; padding: 0; color: #B91C1C; font-weight: bold; }"
                     "QPushButton:hover { color: #7F1D1D; }"));
  QFont linkFont = link_->font();
  linkFont.setUnderline(true);
  link_->setFont(linkFont);
  connect(link_, &QPushButton::clicked, this, &SignUpTermsRow::linkActivated);

  error_->setStyleSheet(QStringLiteral("color: #DC2626;"));
  QFont errorFont = error_->font();
  errorFont.setPointSizeF(errorFont.pointSizeF() * 0.85);
  error_->setFont(errorFont);
  error_->setWordWrap(true);
  error_->hide();

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(checkBox_);
  row->addWidget(agreement_);
  row->addWidget(link_);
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

void SignUpTermsRow::setError(const QString& message) {
  error_->setText(message);
  error_->setVisible(!message.isEmpty());
}

QString SignUpTermsRow::error() const { return error_->text(); }
