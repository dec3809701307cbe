#pragma once

#include <QString>
#include <QtGlobal>

#include "screens/inventory/frames/model/stock_change.h"
#include "screens/inventory/models/lens_model.h"

// The lens stock dialog without its widgets: the preview of the stock after the change,
// coloured by the lenses' band (above 5 fine, 1 to 5 low, 0 or less out), and what
// confirming answers, as the frame dialog's rules.
class LensStockChange {
 public:
  enum class Tone { Grey, Red, Amber, Green };

  struct Preview {
    // The stock after the change, or "—".
    QString afterText;
    Tone tone = Tone::Grey;
  };

  explicit LensStockChange(qint64 current) : current_(current), rules_(current, 0) {}

  static Tone toneOf(qint64 quantity);
  Preview preview(StockChange::Mode mode, const QString& text) const;
  StockChange::Confirmation confirm(StockChange::Mode mode, const QString& text) const {
    return rules_.confirm(mode, text);
  }

  // "Bifocal  ·  SPH +1.25  ·  CYL -0.50": brand and type, then the powers it has, each
  // held left to right so that a minus stays in front in Arabic.
  static QString subtitle(const LensModel& lens);

 private:
  qint64 current_;
  StockChange rules_;
};
