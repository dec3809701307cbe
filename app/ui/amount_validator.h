#pragma once

#include <QRegularExpressionValidator>

// What an amount field lets the user type, key by key: digits (Arabic-Indic ones too),
// then at most one decimal separator (".", "," or the Arabic one) and two decimals; no
// sign and no groups. What it lets through is read by TypedMoney in the user's language,
// which refuses what that language would read two ways ("150,50" in English), so the
// form can say so rather than store a hundredfold amount.
class AmountValidator final : public QRegularExpressionValidator {
 public:
  explicit AmountValidator(QObject* parent = nullptr);
};
