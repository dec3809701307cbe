#pragma once

#include <chrono>

#include <QString>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "services/settings/tax_calculation_result.h"
#include "services/settings/tax_settings.h"

class JsonHttpClient;

// The shop's one tax setting and the tax on every total. The settings live for the
// process in one TaxSettings, which screens read and follow; the settings store keeps
// them for an offline start, and the owner's user record on the backend shares them
// between the shop's terminals.
//
// The backend is reached around ApiService: no identity headers, no response cache and
// no outbox, but with the session's bearer token. No operation throws.
class TaxService {
 public:
  using Json = nlohmann::ordered_json;

  struct SaveOutcome {
    enum class Kind {
      SavedAndSent,      // stored here and accepted by the backend
      SavedLocallyOnly,  // stored here; the backend did not take them (see reason)
      Failed,            // the settings file could not be written
    };
    Kind kind = Kind::Failed;
    QString reason;

    bool saved() const { return kind != Kind::Failed; }
  };

  // The settings in force, for the life of the process.
  static TaxSettings& settings();

  // The stored settings, then the backend's.
  static QCoro::Task<void> loadSettings();
  // Reads the user record of `userId`, or of the signed-in shop when it is empty, and
  // takes its settings. Keeps the current ones when the backend cannot be read.
  static QCoro::Task<void> syncFromBackend(QString userId = QString());
  // Takes the settings of a user record, or of one wrapped as {"data": record}, and
  // stores them. Anything but an object is ignored.
  static void initFromUserData(const Json& record);
  // Stores the settings, then sends them to the user record of `userId` unless it is
  // empty. A label of blanks becomes "VAT"; a negative or non-finite percentage becomes 0.
  static QCoro::Task<SaveOutcome> saveSettings(bool enabled, QString label, double percentage, QString number,
                                               bool inclusive, QString qrType, QString userId);
  // Subtotal, tax, total and rate for an amount and a discount under the current settings.
  // The tax is rounded to the minor unit, halves away from zero, and the other amounts
  // follow from it, so that they always add up.
  static TaxCalculationResult calculate(double subtotal, double discount = 0);
  // The same under the given settings, such as a stored sale's own rate.
  static TaxCalculationResult calculate(const TaxSettings::Values& values, double subtotal, double discount);

  // How long the read of the user record may take; tests shorten it.
  static void setReadTimeLimit(std::chrono::milliseconds limit);

 private:
  static JsonHttpClient& http();
  static QString userPath(const QString& userId);
  // Writes the six members to the settings store in one change; logs a failure.
  static bool storeMembers(const TaxSettings::Values& values);

  static inline std::chrono::milliseconds readTimeLimit_{4000};
};
