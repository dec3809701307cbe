#pragma once

#include <QString>

// The sources the calculators cite for their figures, as their reference lines name them.
inline const QString kDispensing = QStringLiteral("System for Ophthalmic Dispensing");
inline const QString kLogMar = QStringLiteral("logMAR chart design, Am J Optom Physiol Opt 1976");
