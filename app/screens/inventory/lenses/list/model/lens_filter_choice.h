#pragma once

#include <QString>
#include <QStringList>

// What a filter pill of the lens list shows for its options and the chosen value. The
// choice itself is never changed here: a filter that a page no longer offers is still
// sent on the next load.
class LensFilterChoice {
 public:
  // The chosen value when the options hold it, else the first option.
  static QString shown(const QStringList& options, const QString& chosen);
  // Highlighted: there are options and the shown value is not the first ("All ...").
  static bool active(const QStringList& options, const QString& chosen);
  // "All Types" and "All Brands" in the user's language; any other value as it is.
  static QString label(const QString& value);
  // The label, ": " and the value when active; the value alone otherwise.
  static QString caption(const QStringList& options, const QString& chosen, const QString& label);
};
