#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QWidget>

class KitButton;
class QHBoxLayout;

// One end of the ledger's date filter: a calendar chip that says "from" or "to" until a
// day is picked, then shows the day in the accent with a red cross that clears it.
class LedgerDateChip final : public QWidget {
  Q_OBJECT

 public:
  LedgerDateChip(const char* labelKey, std::function<void(std::optional<QDate>)> onChanged, QWidget* parent = nullptr);

  void setDate(const std::optional<QDate>& date);

  KitButton* button() const { return button_; }
  KitButton* clearButton() const { return clear_; }

 private:
  void pick();

  const char* labelKey_;
  std::function<void(std::optional<QDate>)> onChanged_;
  std::optional<QDate> date_;
  QHBoxLayout* row_;
  KitButton* button_ = nullptr;
  KitButton* clear_;
};
