#pragma once

#include <memory>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class AppDialog;
class KitButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class VendorLedgerController;

// The dialog that adds a bill ("Purchase") or a payment ("Payment") to a vendor's ledger:
// the amount, a bill number proposed afresh at each bill (a payment's reference starts
// empty) and a description. It stays open, with what was typed, until the entry is saved;
// while saving it cannot be closed or saved again.
class LedgerEntryDialog {
 public:
  static AppDialog* open(QWidget* context, VendorLedgerController& controller, const QString& type,
                         const QString& currency);

 private:
  LedgerEntryDialog(VendorLedgerController& controller, QString type);
  QWidget* body(const QString& currency);
  void setSaving(bool saving);
  static QCoro::Task<> submit(std::shared_ptr<LedgerEntryDialog> self);

  QPointer<VendorLedgerController> controller_;
  QString type_;
  QPointer<AppDialog> dialog_;
  QPointer<QLineEdit> amount_;
  QPointer<QLineEdit> tracking_;
  QPointer<QPlainTextEdit> description_;
  QPointer<KitButton> cancel_;
  QPointer<KitButton> save_;
  bool saving_ = false;
};
