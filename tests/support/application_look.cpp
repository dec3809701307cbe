/*
 * Points translations and "assets:" file names at one folder, then installs the look.
 */
#include "application_look.h"

#include <QDir>

#include "l10n/localizer.h"
#include "ui/look.h"

void useApplicationAssets(const QString& assetsFolder) {
  Localizer::instance().setAssetsPath(assetsFolder);
  QDir::setSearchPaths(QStringLiteral("assets"), {assetsFolder});
  Look::install();
}
