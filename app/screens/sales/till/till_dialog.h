#pragma once

#include "screens/sales/pos_ui.h"
#include "ui/card_dialog.h"

class KitButton;
class QHBoxLayout;
class QVBoxLayout;
class WrapLayout;

// The frame every till dialog shares: modal, the hero band on top, its content below.
// While a save runs the dialog is busy: the hero's close button is hidden and neither
// Escape nor closing the window dismisses it, so a save is never left without its dialog.
// The window follows its content as lines and sections come and go.
class TillDialog : public CardDialog {
  Q_OBJECT

 public:
  struct Hero {
    ui::Icon icon{};
    QString title{};
    QString subtitle{};
    std::optional<std::pair<QColor, QColor>> gradient{};
  };

  TillDialog(int width, const Hero& hero, QWidget* parent = nullptr);

  bool isBusy() const { return busy_; }
  PosDialogHero* hero() const { return hero_; }
  // Null until the dialog has its button row.
  KitButton* cancelButton() const { return cancel_; }

  void reject() override;

 protected:
  // A new band in place of the old, for a dialog whose header follows what it shows;
  // without `closable` it has no close button.
  void setHero(const Hero& hero, bool closable = true, QWidget* trailing = nullptr);
  // The content scrolls when it is taller than the screen allows.
  QVBoxLayout* body() const { return body_; }
  QWidget* content() const { return content_; }
  // The buttons stay in view below the content, however far it scrolls.
  void setActions(QWidget* actions);
  // How the button row spreads its buttons: at the end at their own width (wrapping onto
  // a further line when they do not fit), or over the whole row, the cancel button taking
  // one share and each action two.
  enum class ActionSpread { AtEnd, Shared };
  // The usual button row, set as the actions: an action set apart at the row's start
  // when given, the cancel button, which closes the dialog and is disabled while busy,
  // then the dialog's own actions, which `addAction` appends; a filled one is the
  // confirm button that Enter presses.
  void addActionRow(ActionSpread spread, KitButton* leading = nullptr);
  void addAction(KitButton* action);
  // Each dialog disables its own actions as well.
  virtual void setBusy(bool busy);
  // Where a message about the outcome shows: the page under the dialog, which stays.
  QWidget* messageTarget();
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool busy_ = false;
  PosDialogHero* hero_;
  QWidget* content_;
  QVBoxLayout* body_;
  QWidget* area_;
  ActionSpread spread_ = ActionSpread::AtEnd;
  QHBoxLayout* actionRow_ = nullptr;
  WrapLayout* wrap_ = nullptr;  // the buttons of a row that spreads them at the end
  KitButton* cancel_ = nullptr;
};
