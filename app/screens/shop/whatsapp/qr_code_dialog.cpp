/*
 * Shows a QR image in a fixed square, or a spinner with a waiting text when there is none to show.
 * The choice is made once in the constructor and `showsImage_` records it; no later step swaps the
 * placeholder for an image.
 */
#include "screens/shop/whatsapp/qr_code_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/whatsapp_dialog_header.h"
#include "ui/busy_spinner.h"
#include "ui/card.h"

QrCodeDialog::QrCodeDialog(const std::optional<QByteArray>& image, QWidget* parent)
    : CardDialog(420, parent), done_(new QPushButton(l10n::text("done_refresh"), card())) {
  setWindowTitle(l10n::text("scan_qr_code"));
  auto* layout = new QVBoxLayout(card());
  addWhatsAppDialogHeader(layout, card(), ui::Icon::QrCode, l10n::text("scan_qr_code"),
                          l10n::text("scan_qr_instructions"));
  auto* box = new QFrame(card());
  box->setProperty("waBox", QStringLiteral("qr"));
  // The square has the same size in both cases, so the dialog's layout does not depend on whether
  // an image came.
  box->setFixedSize(kBoxSide, kBoxSide);
  auto* inside = new QVBoxLayout(box);
  inside->setAlignment(Qt::AlignCenter);
  QPixmap pixmap;
  // Bytes that do not decode as an image are treated like no image at all: the placeholder appears
  // and `showsImage_` stays false.
  if (image && pixmap.loadFromData(*image)) {
    // The picture is fitted into 220 - 20 = 200 pixels a side, which leaves a margin within the
    // box. FastTransformation takes the nearest pixel, where a smooth one would blend black and
    // white into grey edges.
    auto* picture = new QLabel(box);
    // A QR code scales by whole modules only, so it stays sharp and scannable.
    picture->setPixmap(pixmap.scaled(kBoxSide - 20, kBoxSide - 20, Qt::KeepAspectRatio, Qt::FastTransformation));
    picture->setAlignment(Qt::AlignCenter);
    inside->addWidget(picture);
    showsImage_ = true;
  } else {
    inside->addWidget(new BusySpinner(48, 28, box), 0, Qt::AlignHCenter);
    auto* waiting = new QLabel(QStringLiteral("Generating QR..."), box);
    waiting->setProperty("tone", QStringLiteral("muted"));
    inside->addWidget(waiting, 0, Qt::AlignHCenter);
  }
  layout->addWidget(box, 0, Qt::AlignHCenter);
  done_->setProperty("kind", QStringLiteral("primary"));
  setConfirmButton(done_);
  layout->addWidget(done_);
  connect(done_, &QPushButton::clicked, this, &QDialog::accept);
}
