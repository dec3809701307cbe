/*
 * Builds a card once from the values, the mode and the logo file it is given: the logo on the
 * leading side, the name and facts beside it, and below them a hint or the password link. The
 * values are read in the constructor and not kept, so showing others, or changing between viewing
 * and editing, takes a new card. Clicks only go out as signals; acting on them is left to whoever
 * connects.
 */
#include "screens/shop/shop_identity_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/icons.h"

namespace {

// The logo is drawn into a square this many pixels wide and then fitted to the box the
// style sheet sizes with the zoom, so it stays sharp up to a large zoom on a dense screen.
constexpr int kLogoCanvas = 320;

// The picture centred on a clear square, its proportions kept, so that stretching the
// square to the box never distorts it.
QPixmap squareLogo(const QImage& picture) {
  QImage canvas(kLogoCanvas, kLogoCanvas, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so without this the margins around the picture could show
  // garbage.
  canvas.fill(Qt::transparent);
  // A 640 by 320 picture becomes 320 by 160 and is drawn at (0, 80), which leaves clear bands of
  // 80 pixels above and below. Smaller pictures are scaled up by the same rule.
  const QImage fitted = picture.scaled(kLogoCanvas, kLogoCanvas, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter painter(&canvas);
  painter.drawImage((kLogoCanvas - fitted.width()) / 2, (kLogoCanvas - fitted.height()) / 2, fitted);
  // Painting has to end before the canvas is converted, so that the pixmap gets the finished
  // drawing.
  painter.end();
  return QPixmap::fromImage(canvas);
}

// One line of glyph and text. The stretch at the end takes the spare width and so keeps the two
// together on the leading side.
QWidget* fact(ui::Icon icon, const QString& text, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* glyph = new QLabel(ui::glyph(icon), row);
  glyph->setProperty("icon", QStringLiteral("small"));
  glyph->setProperty("tone", QStringLiteral("muted"));
  auto* label = new QLabel(text, row);
  label->setProperty("role", QStringLiteral("caption"));
  label->setProperty("tone", QStringLiteral("text"));
  layout->addWidget(glyph);
  layout->addWidget(label);
  layout->addStretch();
  return row;
}

}  // namespace

ShopIdentityCard::ShopIdentityCard(const ShopProfile::Values& values, bool editing, const QString& logoFile,
                                   QWidget* parent)
    : QFrame(parent), name_(new QLabel(this)) {
  setObjectName(QStringLiteral("shopIdentityCard"));
  setProperty("kind", QStringLiteral("card"));
  const QString name = values.shopName.trimmed();
  // A name that is empty or only blanks is replaced by the translated field name, so the title is
  // not left bare.
  name_->setText(name.isEmpty() ? l10n::text("shop_name") : name);
  name_->setProperty("role", QStringLiteral("title"));
  name_->setProperty("tone", QStringLiteral("ink"));
  name_->setWordWrap(true);

  auto* details = new QVBoxLayout;
  details->setSpacing(6);
  details->addWidget(name_, 0, Qt::AlignLeading);
  // The order here is the order on the card. Each text is trimmed first, so a value of blanks
  // counts as empty in the loop below.
  const std::pair<ui::Icon, QString> facts[] = {
      {ui::Icon::Envelope, values.email.trimmed()},
      {ui::Icon::Phone, l10n::leftToRight(values.contactNumber.trimmed())},
      {ui::Icon::MapMarker, values.address.trimmed()},
  };
  for (const auto& [icon, text] : facts) {
    // Direction marks are invisible but make a string non-empty, so they are left out of the test;
    // otherwise a text of marks alone would add a row with just a glyph.
    if (!l10n::withoutLeftToRightMarks(text).isEmpty()) {
      details->addWidget(fact(icon, text, this));
    }
  }
  if (editing) {
    auto* hint = new QLabel(l10n::text("shop_logo_hint"), this);
    hint->setProperty("role", QStringLiteral("caption"));
    hint->setProperty("tone", QStringLiteral("muted"));
    hint->setWordWrap(true);
    details->addWidget(hint);
  } else {
    resetPassword_ = new QPushButton(ui::icon(ui::Icon::Lock, ui::colors::brand), l10n::text("reset_password"), this);
    resetPassword_->setObjectName(QStringLiteral("resetPasswordButton"));
    resetPassword_->setProperty("kind", QStringLiteral("link"));
    resetPassword_->setCursor(Qt::PointingHandCursor);
    connect(resetPassword_, &QPushButton::clicked, this, &ShopIdentityCard::resetPasswordRequested);
    details->addWidget(resetPassword_, 0, Qt::AlignLeading);
  }
  // Takes the spare height when the logo is taller than the texts, which keeps these at the top.
  details->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(22, 20, 22, 20);
  layout->setSpacing(20);
  layout->addWidget(buildLogo(editing, logoFile), 0, Qt::AlignTop);
  // The factor of 1 gives the extra width to the texts, where the name and the hint can wrap,
  // while the logo keeps its own.
  layout->addLayout(details, 1);
}

// Puts the logo and, while editing, the camera button into the same grid cell, so that they
// overlap. A picture that can be read fills the label, and a glyph stands in for it otherwise.
QWidget* ShopIdentityCard::buildLogo(bool editing, const QString& logoFile) {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* logo = new QLabel(box);
  logo->setObjectName(QStringLiteral("shopLogo"));
  logo->setProperty("kind", QStringLiteral("shopLogoBox"));
  logo->setAlignment(Qt::AlignCenter);
  QImageReader reader(logoFile);
  // A missing or undecodable file gives a null image, just as an empty path does, so these cases
  // all end at the glyph.
  const QImage picture = logoFile.isEmpty() ? QImage() : reader.read();
  if (!picture.isNull()) {
    logo->setPixmap(squareLogo(picture));
    // Stretches the square canvas to the label's size, whatever that is at the current zoom.
    logo->setScaledContents(true);
  } else {
    logo->setText(ui::glyph(ui::Icon::Building));
    logo->setProperty("icon", QStringLiteral("large"));
    logo->setProperty("tone", QStringLiteral("muted"));
  }
  grid->addWidget(logo, 0, 0);
  if (editing) {
    // Created after the logo label, so it is stacked above it and receives the clicks.
    logoButton_ = new QPushButton(ui::icon(ui::Icon::Camera, ui::colors::surface), QString(), box);
    logoButton_->setObjectName(QStringLiteral("logoButton"));
    logoButton_->setToolTip(l10n::text("shop_change_logo"));
    logoButton_->setCursor(Qt::PointingHandCursor);
    logoButton_->setProperty("kind", QStringLiteral("logoCamera"));
    connect(logoButton_, &QPushButton::clicked, this, &ShopIdentityCard::logoRequested);
    // Trailing follows the layout direction: the corner is bottom right in left-to-right languages
    // and bottom left in right-to-left ones.
    grid->addWidget(logoButton_, 0, 0, Qt::AlignBottom | Qt::AlignTrailing);
  }
  return box;
}
