/*
 * Builds kit buttons in two steps: a look function turns one colour into a ButtonLook, and a
 * factory creates the button with it and then attaches the action. The danger button takes the
 * primary path with another colour.
 */
#include "widgets/app_buttons.h"

#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/tints.h"

// The fill set here is also what AppDialog looks for when it picks the button that Enter presses.
ButtonLook AppButtons::primaryLook(QRgb color) {
  return {.fill = QColor::fromRgba(color), .content = Qt::white, .radius = 11, .textPixels = 13.5, .weight = 800};
}

// The given colour reaches only the content; the border is the same for every caller.
ButtonLook AppButtons::secondaryLook(QRgb color) {
  return {.border = QColor::fromRgba(ui::colors::secondaryBorder),
          .content = QColor::fromRgba(color),
          .radius = 11,
          .textPixels = 13.5,
          .weight = 700};
}

// For an opaque colour the fill's alpha is 20 (8 percent of 255) and the border's is 51 (20
// percent).
ButtonLook AppButtons::rowIconLook(QRgb color) {
  return {.fill = ui::withAlpha(color, 8),
          .border = ui::withAlpha(color, 20),
          .content = QColor::fromRgba(color),
          .radius = 9,
          .iconPixels = 17,
          .minHeight = 32};
}

KitButton* AppButtons::primary(const QString& label, std::function<void()> onPressed, AppPrimaryOptions options,
                               QWidget* parent) {
  auto* button = new KitButton(label, primaryLook(options.color.value_or(ui::colors::accent)), options.icon, parent);
  button->setAction(std::move(onPressed));
  button->setBusy(options.busy);
  return button;
}

KitButton* AppButtons::secondary(const QString& label, std::function<void()> onPressed, AppSecondaryOptions options,
                                 QWidget* parent) {
  auto* button = new KitButton(label, secondaryLook(options.color.value_or(ui::colors::ink)), options.icon, parent);
  button->setAction(std::move(onPressed));
  return button;
}

KitButton* AppButtons::danger(const QString& label, std::function<void()> onPressed, std::optional<ui::Icon> icon,
                              QWidget* parent) {
  return primary(label, std::move(onPressed), {.color = ui::colors::danger, .icon = icon}, parent);
}

KitButton* AppButtons::rowIcon(ui::Icon icon, QRgb color, std::function<void()> onTap, const QString& tooltip,
                               QWidget* parent) {
  auto* button = new KitButton(QString(), rowIconLook(color), icon, parent);
  button->setAction(std::move(onTap));
  button->setToolTip(tooltip);
  // The button has no text, so the tooltip doubles as the name a screen reader announces.
  button->setAccessibleName(tooltip);
  return button;
}
