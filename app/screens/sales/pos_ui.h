#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include <QColor>
#include <QMargins>
#include <QRgb>
#include <QString>

#include "screens/sales/pos_avatar.h"
#include "screens/sales/pos_dialog_hero.h"
#include "screens/sales/pos_glasses_watermark.h"
#include "screens/sales/pos_note_chip.h"
#include "screens/sales/pos_stat_tile.h"
#include "screens/sales/pos_summary_row.h"
#include "services/pos/pos_result.h"
#include "ui/button_look.h"
#include "ui/card_look.h"
#include "ui/decorated_frame.h"
#include "ui/field_decoration.h"
#include "ui/floating_message.h"
#include "ui/icons.h"
#include "ui/pill.h"

class QWidget;
struct PosSession;

// The optional parts of a till dialog's top band.
struct PosHeroOptions {
  std::optional<std::pair<QColor, QColor>> gradient{};  // top left to bottom right
  std::function<void()> onClose{};                      // without it there is no close button
  QWidget* trailing = nullptr;
};

// A till card's border, fill and corners.
struct PosCardOptions {
  std::optional<QColor> border{};
  std::optional<QColor> color{};
  double radius = 18;
};

// The optional parts of a till entry's decoration.
struct PosInputOptions {
  QString hint{};
  std::optional<ui::Icon> icon{};
  QString prefix{};
};

// How a summary row stands out.
struct PosSummaryOptions {
  bool bold = false;
  std::optional<QColor> color{};
  std::optional<ui::Icon> icon{};
  double size = 13.5;
};

// The look and the shared texts of the till and point-of-sale screens. Money is kept in
// minor units (hundredths) and written with the machine's regional number conventions,
// read once at first use; the language chosen in the application does not change them.
class PosUi {
 public:
  // Texts and numbers.
  static QString money(const QString& symbol, qint64 minorUnits);
  static QString moneyNum(const QString& symbol, double amount);
  static QString whole(double number);
  // An amount typed by the user as minor units; nothing when it is not a finite number.
  static std::optional<qint64> parsePaisa(const QString& text);
  static QString duration(std::chrono::seconds span);
  // A counter as the till and the audit name it: its trimmed name, else "Counter n" for
  // its number in the shop, else the unnamed-counter text while no number is known.
  static QString counterLabel(const std::optional<QString>& name, std::optional<qint64> number);
  static QString counterLabel(const PosSession& session);
  static QString errorText(const PosFailure& failure);
  static QString errorText(const std::exception& error);
  // A failure of the local database reads as the generic message.
  static QString errorText(const PosError& error);
  static QString initials(const QString& name);
  static QRgb colorFor(const QString& name);
  static QRgb noteColor(double denomination, int position);

  // Elements and styles.
  static void snack(QWidget* context, const QString& message, bool error = false);
  // A floating message in the look of what happened: a success, a warning (done, but not
  // all of it), an error, or plain news; each with its icon.
  static void snack(QWidget* context, const QString& message, FloatingMessage::Tone tone);
  static ButtonLook primaryButton(std::optional<QRgb> fill = std::nullopt);
  static ButtonLook outlineButton(std::optional<QRgb> color = std::nullopt);
  static QWidget* dialogHeader(QRgb color, ui::Icon icon, const QString& title, const QString& subtitle = QString());

  static PosDialogHero* dialogHero(ui::Icon icon, const QString& subtitle, const QString& title,
                                   PosHeroOptions options = {});
  static PosGlassesWatermark* glassesWatermark(double size, double opacity = 0.08);
  static Pill* pill(const QString& text, QRgb color, std::optional<ui::Icon> icon = std::nullopt);
  static PosAvatar* avatar(const QString& name, double size);

  static CardLook cardDecoration(PosCardOptions options = {});
  static DecoratedFrame* card(QWidget* child, std::optional<QColor> border = std::nullopt,
                              QMargins padding = QMargins(18, 18, 18, 18));

  static FieldDecoration input(const QString& label, PosInputOptions options = {});
  static QWidget* sectionTitle(const QString& text, ui::Icon icon, QWidget* trailing = nullptr);
  static PosStatTile* statTile(QRgb color, ui::Icon icon, const QString& label, const QString& value);

  static PosSummaryRow* summaryRow(const QString& label, const QString& value, PosSummaryOptions options = {});
  static PosNoteChip* noteChip(int count, double denomination, int position, std::function<void()> onTap = {});
};
