/*
 * Works out what a filter pill shows from its options and the chosen value, with caption()
 * building on the other three methods.
 */
#include "screens/inventory/lenses/list/model/lens_filter_choice.h"

#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/model/lens_list_query.h"

QString LensFilterChoice::shown(const QStringList& options, const QString& chosen) {
  // The empty test also keeps first() from being called on an empty list.
  return options.contains(chosen) || options.isEmpty() ? chosen : options.first();
}

bool LensFilterChoice::active(const QStringList& options, const QString& chosen) {
  return !options.isEmpty() && shown(options, chosen) != options.first();
}

QString LensFilterChoice::label(const QString& value) {
  if (value == QLatin1String(LensListQuery::kAllTypes)) {
    return l10n::text("all_types");
  }
  if (value == QLatin1String(LensListQuery::kAllBrands)) {
    return l10n::text("all_brands");
  }
  return value;
}

QString LensFilterChoice::caption(const QStringList& options, const QString& chosen, const QString& label) {
  // Qualified, because the parameter `label` hides the method here.
  const QString value = LensFilterChoice::label(shown(options, chosen));
  return active(options, chosen) ? label + QStringLiteral(": ") + value : value;
}
