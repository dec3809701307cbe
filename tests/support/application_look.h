#pragma once

#include <QString>

// What the application sets up before its first window, for tests that show its
// screens: the translations and images of the assets folder, and the application's look.
void useApplicationAssets(const QString& assetsFolder);
