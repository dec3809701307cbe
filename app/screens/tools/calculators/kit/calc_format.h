#pragma once

#include <QString>

#include "math/rx.h"

// The calculators' number writers. Fixed-point writing rounds ties away from zero.

// A signed power without unit: "+1.50", "−0.25" (U+2212), "0.00" below half a unit.
QString fD(double x, int decimals = 2);
// A length: "2.0 mm".
QString fMm(double x, int decimals = 1);
// Two decimals; a negative value keeps the hyphen-minus.
QString fNum(double x);
// The magnitude of a prism: "1.23 Δ".
QString fPrism(double x);
// Marks a value as a left-to-right run inside a translated sentence: the text between
// U+202A and U+202C, which BidiText draws as its own run.
QString ltr(const QString& text);
// Fixed-point with the given decimals, the hyphen-minus for negatives.
QString fixed(double x, int decimals);
// A prescription as ZoduzaMath::fmtRx writes it.
QString rxText(const Rx& rx);
// One line of a copy text: "label: value".
QString labelled(const QString& label, const QString& value);
// What the copy action puts on the clipboard: the title, a line break and the copy text,
// with plain hyphen-minus signs and without the direction marks of ltr and
// l10n::leftToRight.
QString clipboardText(const QString& title, const QString& copyText);
