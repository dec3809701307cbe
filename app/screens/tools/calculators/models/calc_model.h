#pragma once

#include <QObject>
#include <optional>

// The base of every calculator's state: its inputs, from which everything it shows is
// computed afresh. A widget writes inputs through the setters and redraws on changed().
class CalcModel : public QObject {
  Q_OBJECT

 public:
  // A number input: none while its field is empty or holds only a sign or a point.
  using Value = std::optional<double>;

  explicit CalcModel(QObject* parent = nullptr) : QObject(parent) {}

 signals:
  void changed();

 protected:
  template <typename T>
  void assign(T& input, const T& value) {
    if (input != value) {
      input = value;
      emit changed();
    }
  }
};
