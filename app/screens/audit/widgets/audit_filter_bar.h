#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/audit_filters.h"
#include "ui/icons.h"

class KitButton;
class QPropertyAnimation;
class QComboBox;
class QLayout;

// The audit's filters in its header band: the period (four fixed ranges or a custom
// one), one staff member or all, one terminal or all, and a refresh button. The bar
// shows what its owner gives it and hands every change back as new filters; the owner
// stores them, reloads and gives the bar its new state.
class AuditFilterBar final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  struct Hooks {
    std::function<void(const AuditFilters&)> onChanged;
    std::function<void()> onRefresh;
  };

  // The range words in the order of their chips.
  static const QStringList& rangeWords();

  explicit AuditFilterBar(Hooks hooks, QWidget* parent = nullptr);

  // Shows `filters`, the staff choices (objects with "staff_id" and "name"), the terminal
  // choices (objects with "terminal_id" and "label") and whether a load is under way.
  void setState(const AuditFilters& filters, const Json& staff, const Json& terminals, bool busy);

  const AuditFilters& filters() const { return filters_; }

  // A terminal's name as the till shows it: its label, else "Counter n" for its number in
  // the shop, else for its position from 0 in the choices.
  static QString counterName(const Json& terminal, int index);
  // A chip's label; the custom chip names its days while a custom period is chosen.
  static QString chipLabel(const AuditFilters& filters, const QString& word);

  KitButton* chip(const QString& word) const;
  QComboBox* staffBox() const { return staffBox_; }
  QComboBox* terminalBox() const { return terminalBox_; }
  KitButton* refreshButton() const { return refresh_; }
  // The white mark behind the selected chip.
  QWidget* selectionMark() const { return mark_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildRangeBox();
  QComboBox* buildDropdown(ui::Icon icon, QLayout* row);
  void renderChips();
  // Puts the mark behind the selected chip, sliding there from where it was when `slide`.
  void markSelection(bool slide);
  void fillStaff(const Json& staff);
  void fillTerminals(const Json& terminals);
  void fitList(QComboBox* box);
  void tapChip(const QString& word);
  void pickCustom();
  void staffChosen(int index);
  void terminalChosen(int index);

  Hooks hooks_;
  AuditFilters filters_;
  bool busy_ = false;
  QWidget* rangeBox_ = nullptr;
  QList<KitButton*> chips_;
  QWidget* mark_ = nullptr;
  QPropertyAnimation* slide_ = nullptr;
  QComboBox* staffBox_ = nullptr;
  QComboBox* terminalBox_ = nullptr;
  KitButton* refresh_ = nullptr;
};
