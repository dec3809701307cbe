#pragma once

#include <QString>

#include "l10n/localizer.h"

// The text of a translation key in the language loaded now.
inline QString translated(const char* key) { return Localizer::instance().text(QString::fromLatin1(key)); }
