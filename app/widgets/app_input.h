#pragma once

#include <optional>

#include <QRgb>
#include <QString>

#include "ui/field_decoration.h"
#include "ui/icons.h"

class QWidget;

// The optional parts of a kit entry's decoration.
struct AppInputOptions {
  bool enabled = true;  // the look only; the editor decides whether it takes input
  QString helper{};
  QString hint{};
  QString prefixText{};
  QWidget* suffix = nullptr;
};

// The decoration of the management screens' entries: dense, filled and outlined, the
// label floating onto the outline, the icon in the accent while the field is enabled.
// Put an editor into it with DecoratedField.
class AppInput {
 public:
  static FieldDecoration deco(const QString& label, std::optional<ui::Icon> icon = std::nullopt,
                              AppInputOptions options = {});

 private:
  static FieldBorder _border(QRgb color, double width = 1.2);
};
