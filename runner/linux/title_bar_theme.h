#pragma once

#include <optional>

class QWidget;

// Asks the window manager for a dark or light title bar (X11 only; elsewhere the
// compositor decides). No value leaves the title bar as it is.
void applyTitleBarTheme(QWidget* window, std::optional<bool> dark);
