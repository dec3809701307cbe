/*
 * Turns the calculators' numbers into display text. The fixed and fD writers leave rounding to the
 * math code, and the length, plain number and prism writers build on fixed. At the end of the
 * path, clipboardText takes finished text and strips direction marks and the typographic minus.
 */
#include "calc_format.h"

#include <cmath>

#include "l10n/left_to_right.h"
#include "math/fixed_point.h"
#include "math/zoduza_math.h"

namespace {

const QChar kMinusSign(0x2212);
const QChar kLeftToRightEmbedding(0x202A);
const QChar kPopDirection(0x202C);

}  // namespace

QString fixed(double x, int decimals) {
  return QString::fromStdString(fixed_point::write(x, decimals));
}

QString fD(double x, int decimals) {
  return QString::fromStdString(ZoduzaMath::fmtPower(x, {.decimals = decimals}));
}

QString fMm(double x, int decimals) {
  return fixed(x, decimals) + QStringLiteral(" mm");
}

QString fNum(double x) {
  return fixed(x, 2);
}

// The sign is dropped, so a caller has to state the base direction separately.
QString fPrism(double x) {
  return fixed(std::fabs(x), 2) + QStringLiteral(" \u0394");
}

QString ltr(const QString& text) {
  return kLeftToRightEmbedding + text + kPopDirection;
}

QString rxText(const Rx& rx) {
  return QString::fromStdString(ZoduzaMath::fmtRx(rx));
}

QString labelled(const QString& label, const QString& value) {
  return label + QStringLiteral(": ") + value;
}

QString clipboardText(const QString& title, const QString& copyText) {
  QString text = l10n::withoutLeftToRightMarks(title + QLatin1Char('\n') + copyText);
  text.remove(kLeftToRightEmbedding);
  text.remove(kPopDirection);
  return text.replace(kMinusSign, QLatin1Char('-'));
}
