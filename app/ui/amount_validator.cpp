/*
 * Limits typing to a money pattern; the Unicode option makes \d match digits of other scripts.
 */
#include "ui/amount_validator.h"

AmountValidator::AmountValidator(QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*([.,\\x{066B}]\\d{0,2})?"),
                                                     QRegularExpression::UseUnicodePropertiesOption),
                                  parent) {}
