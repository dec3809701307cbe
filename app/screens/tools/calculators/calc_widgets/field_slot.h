#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class NumField;

// The place of a number field whose settings follow a choice (a unit, a mode, a
// notation, a currency): a new key builds a new field with fresh state, which shows the
// value the calculator now holds; the same key only brings the field to that value.
class FieldSlot : public QWidget {
  Q_OBJECT

 public:
  using Make = std::function<NumField*()>;

  explicit FieldSlot(QWidget* parent = nullptr);

  void place(const QString& key, const Make& make, std::optional<double> value);

  NumField* field() const { return field_; }
  const QString& key() const { return key_; }

 signals:
  // The shown field's accepted value.
  void changed(std::optional<double> value);

 private:
  NumField* field_ = nullptr;
  QString key_;
};
