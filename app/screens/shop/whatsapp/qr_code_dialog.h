#pragma once

#include <optional>

#include <QByteArray>

#include "ui/card_dialog.h"

class QLabel;
class QPushButton;

// The QR code to scan from WhatsApp's "Linked devices". Drawn once: without an image it
// shows "Generating QR..." until the user closes it and asks again.
class QrCodeDialog final : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kBoxSide = 220;

  explicit QrCodeDialog(const std::optional<QByteArray>& image, QWidget* parent = nullptr);

  // The image shown, or nothing while it shows the placeholder.
  bool showsImage() const { return showsImage_; }
  QPushButton* doneButton() const { return done_; }

 private:
  bool showsImage_ = false;
  QPushButton* done_;
};
