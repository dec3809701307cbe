#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "services/pos/shift_state.h"
#include "ui/decorated_frame.h"
#include "ui/icons.h"

class KitButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The till's status strip for one loaded state: the dark counter panel (open or closed,
// the counter's name, the shift's number and age, who opened it) and beside it the
// start of the day while no shift runs, or the staff, the drawer figures and the shift's
// actions while one does; the badges say what waits to be sent and that the backend
// closed the shift. The banner makes a new card for every state it loads.
class ShiftBannerCard final : public DecoratedFrame {
  Q_OBJECT

 public:
  // What the card's buttons run.
  struct Actions {
    std::function<void()> open;
    std::function<void()> movement;
    std::function<void()> close;
    std::function<void()> history;
    std::function<void()> rename;
    std::function<void()> printerSettings;
  };

  static constexpr const char* kBlindFigure = "\u2022 \u2022 \u2022 \u2022";

  ShiftBannerCard(const ShiftState& state, const QString& currency, Actions actions,
                  const QDateTime& now = QDateTime::currentDateTime(), QWidget* parent = nullptr);

  // The shift's number and how long it has run, each where known.
  static QString shiftLine(const ShiftState& state, const QDateTime& now);
  // Who opened the running shift when that was someone else; an owner's e-mail address
  // reads as the owner's role.
  static std::optional<QString> openedBy(const ShiftState& state);

 private:
  QWidget* counterPanel(const ShiftState& state, const QDateTime& now);
  QWidget* closedBody(const ShiftState& state);
  QWidget* openBody(const ShiftState& state, const QString& currency);
  QWidget* staffBlock(const PosSession& session);
  static QWidget* buttonRow(const QList<QWidget*>& buttons);
  // Null when there is nothing to say.
  static QWidget* badges(const ShiftState& state);
  KitButton* iconButton(ui::Icon icon, const QString& name, const QString& tooltip,
                        const std::function<void()>& action);

  Actions actions_;
};
