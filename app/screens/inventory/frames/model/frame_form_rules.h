#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include "screens/inventory/frames/model/frame_form_values.h"
#include "screens/inventory/models/frame_model.h"

// The frame form without its widgets: the texts it starts from, the checks made when
// saving (the message key of each field that fails), and the frame record it saves.
class FrameFormRules {
 public:
  enum class Field { Brand, Model, Purchase, Selling, Stock, MinStock };

  // The colours and genders offered, as stored (English); the list shows each beside the
  // translation of its key.
  struct Choice {
    const char* value;
    const char* key;
  };
  static const std::array<Choice, 5>& colours();
  static const std::array<Choice, 3>& genders();
  // What the size field lets through, one character at a time.
  static const QRegularExpression& sizeCharacter();

  // The texts a new frame (none) or an edited one starts with; prices to the minor unit.
  static FrameFormValues startingValues(const std::optional<FrameModel>& frame);

  // The message key of a failed check, or nothing when the text passes.
  static std::optional<const char*> validateNonNegativeInt(const QString& text);
  // A price above 0 that the amount reader takes in the user's language.
  static std::optional<const char*> validatePrice(const QString& text);
  // Every field that fails its check, with its message key.
  static QMap<Field, const char*> fieldErrors(const FrameFormValues& values);
  // Whether the selling price is at least the purchase price (unreadable counts as 0).
  static bool pricesInOrder(const FrameFormValues& values);

  // What the record needs besides the typed texts.
  struct Context {
    std::optional<FrameModel> edited{};
    QString userId{};
    QDateTime now{};
    std::function<QString()> newBarcode{};
    std::function<QString()> newId{};
  };
  // The record the form saves: an edited frame keeps its id, its barcode when it has
  // one, its sales and its date added.
  static FrameModel record(const FrameFormValues& values, const Context& context);

  // A price as typed, in minor units (TypedMoney); nothing when it does not read.
  static std::optional<qint64> price(const QString& text);
  // A whole number as the form reads one: blanks around it and a sign allowed.
  static std::optional<qint64> wholeNumber(const QString& text);
};
