#pragma once

#include <QString>
#include <QtGlobal>

#include "services/settings/tax_settings.h"

// The tax one receipt shows: what was charged, at which rate, and whether it was added
// on top of the amounts or is part of them (a shop whose prices include tax). No tax
// line at all when nothing was charged.
struct ReceiptTax {
  qint64 amount = 0;  // minor units
  double rate = 0;    // in percent; 0 when not known
  bool included = false;

  bool charged() const { return amount > 0; }
  // What the tax adds to the amounts before it: all of it on top, nothing when included.
  qint64 added() const { return included ? 0 : amount; }

  // The tax inside an amount of a record that kept no tax of its own: some only in a shop
  // whose prices include tax, for none was ever added on top.
  static ReceiptTax insideAmount(qint64 amount, const TaxSettings::Values& shop);
  // A kept tax with its kept taxable base (0 when none): added on top when that base is
  // nearer the amount due before tax, else part of it; the shop's setting decides when
  // the record cannot tell.
  static ReceiptTax kept(qint64 tax, double rate, qint64 taxableBase, qint64 dueBeforeTax,
                         const TaxSettings::Values& shop);

  // The shop's label with the rate as stored, "VAT (8.25%)", or "VAT (15%) included".
  QString label() const;
  // The line's value: "+ " and the amount on top, the amount alone when included.
  QString value(const QString& amountText) const;
};
