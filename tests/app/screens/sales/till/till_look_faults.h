#pragma once

#include <QStringList>

class QWidget;

// What keeps a till widget shown from being whole: a child outside the widget (or outside
// a dialog's scrolled content), a text cut short, a key shown in place of its translation;
// for a dialog also less height than its content asks (up to what the screen allows,
// beyond which the content scrolls), content squeezed or scrolling though the window could grow,
// and content wider than its scrolling area.
QStringList tillLookFaults(QWidget* shown);
