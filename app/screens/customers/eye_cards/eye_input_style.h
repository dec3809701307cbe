#pragma once

#include <QString>

#include "ui/field_decoration.h"

// The look of the eye cards' fields: the kit's filled, outlined field, made compact so
// two stand side by side in a card; the label floats onto the outline.
FieldDecoration eyeInputStyle(const QString& label, const QString& hint = QString());
