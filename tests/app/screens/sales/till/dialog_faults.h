#pragma once

#include <QStringList>

class QWidget;

// What keeps a dialog from being whole: less height than its content asks (up to what the
// screen allows, beyond which the content scrolls), content wider than its scrolling area,
// a child outside the dialog or outside the scrolled content, a text cut short, a key shown
// in place of its translation.
QStringList dialogFaults(QWidget* dialog);
