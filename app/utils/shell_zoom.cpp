/*
 * Hands its fixed scale and the child to the scaled view.
 */
#include "utils/shell_zoom.h"

ShellZoom::ShellZoom(QWidget* child, QWidget* parent) : ScaledView(kScale, child, parent) {}
