#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QWidget>

class KitButton;
class LedgerDateChip;
class QComboBox;

// The ledger's filters in a wrapping row: the entry type, the from and to days, and a
// refresh. Each choice goes to its hook; showFilters() puts the ledger's filters on display.
class LedgerFilterBar final : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(QString type)> onType{};
    std::function<void(std::optional<QDate>)> onFrom{};
    std::function<void(std::optional<QDate>)> onTo{};
    std::function<void()> onRefresh{};
  };

  explicit LedgerFilterBar(Hooks hooks, QWidget* parent = nullptr);

  void showFilters(const QString& type, const std::optional<QDate>& from, const std::optional<QDate>& to);

  // The translation key of a type filter's label.
  static const char* typeLabelKey(const QString& type);

  QComboBox* typeBox() const { return type_; }
  LedgerDateChip* fromChip() const { return from_; }
  LedgerDateChip* toChip() const { return to_; }
  KitButton* refreshButton() const { return refresh_; }

 private:
  QComboBox* type_;
  LedgerDateChip* from_;
  LedgerDateChip* to_;
  KitButton* refresh_;
};
