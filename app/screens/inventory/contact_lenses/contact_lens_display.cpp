/*
 * Turns stored contact lens values into what the screens show: type labels, and pills whose look
 * follows the state ContactLensStates works out. The functions keep no state, but the expiry pill
 * also depends on today's date. Figures, dates and measures pass through l10n::leftToRight, so
 * they keep their order in right-to-left text.
 */
#include "screens/inventory/contact_lenses/contact_lens_display.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"

QString ContactLensDisplay::translateType(const QString& type) {
  // An empty key means the type has no filter label, so its own text is shown.
  const QString key = ContactLensOptions::filterLabelKey(type);
  return key.isEmpty() ? type : Localizer::instance().text(key);
}

ContactLensDisplay::PillLook ContactLensDisplay::stockPill(qint64 quantity, qint64 held) {
  // The state is judged on this sum: quantity 5 with 5 held gives 10, and the colour is the one
  // for 10.
  const qint64 expected = quantity + held;
  const QString figure = l10n::leftToRight(QString::number(expected));
  const QString shown = held == 0 ? figure : StockUi::withHeld(figure, held);
  switch (ContactLensStates::stock(expected)) {
    case ContactLensStates::Stock::Out:
      // The badge word replaces the figure only when nothing is held; otherwise the held part must
      // stay visible.
      return {held == 0 ? l10n::text("out_badge") : shown, ui::colors::danger, ui::Icon::TimesCircle, QString()};
    case ContactLensStates::Stock::Low:
      return {shown, ui::colors::warning, ui::Icon::Warning, l10n::text("cln_ui_low_stock")};
    case ContactLensStates::Stock::In:
      break;
  }
  return {shown, ui::colors::success, ui::Icon::Cube, QString()};
}

std::optional<ContactLensDisplay::PillLook> ContactLensDisplay::expiryPill(const std::optional<QDate>& expiry) {
  if (!expiry) {
    return std::nullopt;
  }
  const QString text = l10n::leftToRight(day(*expiry));
  switch (ContactLensStates::expiry(*expiry, QDate::currentDate())) {
    case ContactLensStates::Expiry::Expired:
      return PillLook{text, ui::colors::danger, ui::Icon::TimesCircle, l10n::text("cln_ui_expired")};
    case ContactLensStates::Expiry::Soon:
      return PillLook{text, ui::colors::warning, ui::Icon::Calendar, l10n::text("cln_ui_expiring_soon")};
    case ContactLensStates::Expiry::Later:
      break;
  }
  return PillLook{text, ui::colors::muted, ui::Icon::Calendar, QString()};
}

QString ContactLensDisplay::measure(const std::optional<QString>& value) {
  return value ? l10n::leftToRight(*value) : QStringLiteral("N/A");
}

QString ContactLensDisplay::day(const QDate& day) {
  return day.toString(QStringLiteral("yyyy-MM-dd"));
}
