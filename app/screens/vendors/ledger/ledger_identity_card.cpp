/*
 * Lays out the card that heads a vendor's ledger: initials, name and contact lines are fixed at
 * construction, while the balance column changes later. The constructor leaves the balance empty
 * and creates no status pill, so showBalance() has to be called before either appears. That method
 * updates the amount each time but rebuilds the pill only when the status differs from the one
 * shown.
 */
#include "screens/vendors/ledger/ledger_identity_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_label.h"
#include "ui/painting.h"
#include "ui/wrap_layout.h"
#include "widgets/app_pill.h"

namespace {

constexpr double kAvatarSide = 50;
constexpr double kAvatarRadius = 14;
constexpr double kInitialsPixels = 18;
constexpr int kAddressWidth = 360;
// A meta line's icon and the gap after it.
constexpr int kMetaIconRoom = 24;

// The initials in white on a blue-to-indigo square.
class InitialsSquare final : public QWidget {
 public:
  InitialsSquare(QString initials, QWidget* parent) : QWidget(parent), initials_(std::move(initials)) {
    setObjectName(QStringLiteral("vendorInitials"));
  }

  // Computed on each call through the scaling helper, so the size asked for follows the widget's
  // current scale.
  QSize sizeHint() const override { return {ui::scaledPixels(this, kAvatarSide), ui::scaledPixels(this, kAvatarSide)}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor::fromRgba(ui::colors::headerTileStart));
    fill.setColorAt(1, QColor::fromRgba(ui::colors::headerTileEnd));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Radius and font go through the same scaling as the side, which keeps the square's
    // proportions.
    const double radius = ui::scaled(this, kAvatarRadius);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(ui::scaledFont(this, kInitialsPixels, 800));
    painter.drawText(box, Qt::AlignCenter, initials_);
  }

 private:
  QString initials_;
};

// Returns the label it was given, so a new label can be styled inside the call that adds it to a
// layout.
QLabel* styled(QLabel* label, const char* role, const char* tone) {
  label->setProperty("role", QString::fromLatin1(role));
  label->setProperty("tone", QString::fromLatin1(tone));
  return label;
}

}  // namespace

LedgerIdentityCard::LedgerIdentityCard(const Params& params, QWidget* parent)
    : DecoratedFrame(StockUi::card(), parent),
      name_(new ElidedLabel(params.name, 1, this)),
      balance_(new FitLabel(QString(), this)),
      balanceColumn_(new QVBoxLayout) {
  setObjectName(QStringLiteral("ledgerIdentityCard"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 16, 18, 16);
  row->setSpacing(14);
  row->addWidget(new InitialsSquare(params.initials, this), 0, Qt::AlignTop);

  auto* identity = new QVBoxLayout;
  identity->setSpacing(6);
  name_->setObjectName(QStringLiteral("vendorName"));
  styled(name_, "heading", "ink");
  identity->addWidget(name_);
  auto* metaLines = new WrapLayout(16, 4);
  metaLines->setAlignedToStart(true);
  // The phone line is present even without a number, as a dash, while an empty address leaves its
  // line out. A limit of 0 means the phone number may take its full width.
  metaLines->addWidget(
      meta(ui::Icon::Phone, params.phone.isEmpty() ? QStringLiteral("—") : l10n::leftToRight(params.phone), 0));
  if (!params.address.isEmpty()) {
    metaLines->addWidget(meta(ui::Icon::MapMarker, params.address, kAddressWidth));
  }
  identity->addLayout(metaLines);
  identity->addStretch(1);
  row->addLayout(identity, 1);

  balanceColumn_->setSpacing(4);
  balanceColumn_->addWidget(styled(new QLabel(l10n::text("current_balance_due"), this), "caption", "muted"), 0,
                            Qt::AlignTrailing);
  balance_->setObjectName(QStringLiteral("ledgerBalance"));
  balance_->setProperty("role", QStringLiteral("title"));
  balance_->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  balanceColumn_->addWidget(balance_, 0, Qt::AlignTrailing);
  row->addLayout(balanceColumn_);
}

QWidget* LedgerIdentityCard::meta(ui::Icon icon, const QString& text, int maxWidth) {
  auto* line = new QWidget(this);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new IconLabel(icon, "small", "muted", line));
  auto* label = styled(new ElidedLabel(text, 1, line), "caption", "muted");
  // As wide as its text in the style's font (a pixel spare for rounding), cut only past
  // the line's limit. Measured once polished, so in pixels at the page's zoom.
  label->ensurePolished();
  // The minimum width keeps the layout from eliding text that would fit. Under the address limit
  // of 360 the text gets 360 - 24 = 336 at a scale of 1: an address 200 wide asks for 202, one 500
  // wide is held to 336 and elided.
  const int natural = QFontMetrics(label->font()).horizontalAdvance(text) + 2;
  label->setMinimumWidth(maxWidth > 0 ? std::min(natural, ui::scaledPixels(this, maxWidth - kMetaIconRoom)) : natural);
  layout->addWidget(label, 1);
  if (maxWidth > 0) {
    line->setMaximumWidth(maxWidth);
  }
  return line;
}

// Payable is shown in the danger colour; Clear and Advance share the success colour and icon and
// differ in the pill's text.
void LedgerIdentityCard::showBalance(const QString& money, LedgerBalance::Status status) {
  const bool payable = status == LedgerBalance::Status::Payable;
  balance_->setText(money);
  balance_->setProperty("tone", payable ? QStringLiteral("danger") : QStringLiteral("success"));
  // Qt does not re-evaluate a style sheet when a dynamic property changes, so without this the
  // amount would keep the colour of its former tone.
  balance_->style()->unpolish(balance_);
  balance_->style()->polish(balance_);
  // The null check matters on the first call: shownStatus_ starts as Clear, so comparing the
  // status alone would leave a clear balance without a pill.
  if (status_ != nullptr && status == shownStatus_) {
    return;
  }
  shownStatus_ = status;
  // Deleting a widget also takes it out of its layout, and deleting null on the first call does
  // nothing.
  delete status_;
  const char* key = payable ? "vnd_ui_status_payable"
                    : status == LedgerBalance::Status::Clear ? "vnd_ui_status_clear"
                                                              : "vnd_ui_status_advance";
  status_ = new AppPill(l10n::text(key), payable ? ui::colors::danger : ui::colors::success,
                        payable ? ui::Icon::History : ui::Icon::CheckCircle, this);
  status_->setObjectName(QStringLiteral("ledgerStatus"));
  balanceColumn_->addWidget(status_, 0, Qt::AlignTrailing);
  // A child created under a parent that is already visible starts hidden, so it is shown
  // explicitly.
  status_->setVisible(true);
}
