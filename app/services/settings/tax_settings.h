#pragma once

#include <QObject>
#include <QString>

// The shop's one tax setting, which every total follows, with a signal whenever it
// changes so that open screens can show the new one. One per process, held by
// TaxService.
class TaxSettings final : public QObject {
  Q_OBJECT

 public:
  struct Values {
    bool isTaxEnabled = false;
    QString taxLabel = QStringLiteral("VAT");
    // In percent: 15 means 15 %. A value that is not finite counts as 0.
    double taxPercentage = 15;
    QString taxNumber;
    bool isTaxInclusive = false;
    // "zatca", "whatsapp" or "none": which QR code receipts carry.
    QString taxQrCodeType = QStringLiteral("zatca");

    bool operator==(const Values&) const = default;
  };

  using QObject::QObject;

  const Values& values() const { return values_; }
  bool isTaxEnabled() const { return values_.isTaxEnabled; }
  const QString& taxLabel() const { return values_.taxLabel; }
  double taxPercentage() const { return values_.taxPercentage; }
  const QString& taxNumber() const { return values_.taxNumber; }
  bool isTaxInclusive() const { return values_.isTaxInclusive; }
  const QString& taxQrCodeType() const { return values_.taxQrCodeType; }

  // Signals changed() when any value differs from the current ones.
  void set(Values values);

 signals:
  void changed();

 private:
  Values values_;
};
