#pragma once

#include <functional>

#include <QAbstractButton>
#include <QStringList>

#include "ui/icons.h"

class QMenu;

// One filter of the register as a pill: its label alone while it holds its neutral
// choice, else tinted with the label and the choice. A click lists every choice, the
// current one ticked; picking one (even the current) hands it on. Tab reaches a pill, which
// then is ringed in the accent; Return, Enter and Space list the choices.
class FilterPill final : public QAbstractButton {
  Q_OBJECT

 public:
  FilterPill(ui::Icon icon, const QString& labelKey, QStringList options, QString neutral,
             std::function<void(const QString&)> onPicked, QWidget* parent = nullptr);

  // A value that is not one of the choices shows the first.
  void setValue(const QString& value);
  const QString& shownValue() const { return shown_; }
  bool isActive() const { return shown_ != neutral_; }
  QString text() const;
  // The list of choices, filled as a click shows it.
  QMenu* menu() const { return menu_; }
  void showMenu();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::Icon icon_;
  QString label_;
  QStringList options_;
  QString neutral_;
  QString shown_;
  std::function<void(const QString&)> onPicked_;
  QMenu* menu_;
};
