/*
 * Builds a stock panel from the section's parameters with a fixed padding; a trailing pill already
 * deleted by then is passed on as null.
 */
#include "widgets/app_form_section.h"

#include "widgets/app_pill.h"

AppFormSection::AppFormSection(const Params& params, QWidget* parent)
    : StockPanel({.title = params.title,
                  .icon = params.icon,
                  .color = params.color,
                  .child = params.child,
                  .subtitle = params.subtitle,
                  .trailing = params.trailing.data(),
                  .padding = QMargins(18, 16, 18, 18)},
                 parent) {}
