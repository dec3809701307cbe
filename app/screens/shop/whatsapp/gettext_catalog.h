#pragma once

#include <optional>

#include <QHash>
#include <QString>

// The translations of one compiled gettext catalog (a ".mo" file), read whole. Read by
// ourselves rather than through libintl's dgettext, which answers only for a locale the
// machine has generated and that the process has switched to.
class GettextCatalog {
 public:
  // Nothing when the file cannot be read or is not a catalog.
  static std::optional<GettextCatalog> read(const QString& path);

  // The translation of `original`, empty when the catalog has none.
  QString translation(const QString& original) const { return translations_.value(original); }

 private:
  QHash<QString, QString> translations_;
};
