/*
 * Runs a receipt screen: a title bar above a stack that shows a spinner, a message or the receipt.
 * Two things are needed before a receipt can be built, the shop's details from loadSources and the
 * preview given to showPreview; they may come in either order, and refresh does nothing until both
 * are there. The toolbar's buttons combine them into a subject and hand it to ReceiptActions. Each
 * refresh replaces the whole receipt widget, while the chosen paper is kept in the frame and so
 * survives.
 */
#include "screens/receipts/receipt_frame.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/json_values.h"
#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/receipts/receipt_actions.h"
#include "screens/receipts/receipt_columns.h"
#include "screens/shop/shop_logo.h"
#include "services/receipts/receipt_paper.h"
#include "services/settings/shop_service.h"
#include "services/settings/tax_service.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/metrics.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"

namespace {

using namespace ui::metrics;

// The values are the indexes of the stack's pages, so their order must match the insertWidget
// calls in the constructor.
enum Page { Loading, Nothing, Receipt };

// The shop's logo file while it exists; none without a signed-in shop.
QString logoFile() {
  const QString shopId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  const QString path = shopId.isEmpty() ? QString() : ShopLogo::path(shopId);
  return !path.isEmpty() && QFile::exists(path) ? path : QString();
}

// Needs both the tax switched on and a number entered; otherwise nullopt, which makes the shop
// card leave the column out.
std::optional<QString> taxNumber() {
  const TaxSettings& tax = TaxService::settings();
  return tax.isTaxEnabled() && !tax.taxNumber().isEmpty() ? std::optional<QString>(tax.taxNumber()) : std::nullopt;
}

}  // namespace

ReceiptFrame::ReceiptFrame(const QString& title, ReceiptDevices devices, QWidget* parent)
    : QWidget(parent),
      devices_(devices),
      titleRow_(new QHBoxLayout),
      body_(new QStackedWidget(this)),
      nothing_(new QLabel),
      page_(new QWidget),
      pageColumn_(new QVBoxLayout),
      selectedPaper_(ReceiptPaper::kDefaultIndex) {
  auto* bar = new QFrame;
  bar->setProperty("kind", "receiptBar");
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(spaceMd, spaceMd, spaceXl, spaceMd);
  barRow->setSpacing(spaceMd);
  auto* back = new QToolButton;
  back->setProperty("kind", "barIcon");
  back->setText(ui::glyph(ui::Icon::ArrowLeft));
  back->setToolTip(l10n::text("back"));
  // The navigator is looked up at the click, not in the constructor, where the frame may not yet
  // have been placed under one.
  connect(back, &QToolButton::clicked, this, [this] {
    if (Navigator* navigator = Navigator::of(this)) {
      navigator->pop();
    }
  });
  barRow->addWidget(back);
  auto* heading = new QLabel(title);
  heading->setProperty("kind", "receiptBarTitle");
  titleRow_->setSpacing(spaceMd);
  titleRow_->addWidget(heading);
  barRow->addLayout(titleRow_, 1);

  nothing_->setProperty("role", "body");
  nothing_->setProperty("tone", "muted");
  nothing_->setAlignment(Qt::AlignCenter);
  auto* centred = new QHBoxLayout(page_);
  centred->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  content->setMaximumWidth(kMaxContentWidth);
  // The column's margins are set later by placeForWidth, since they depend on the width and the
  // scale.
  content->setLayout(pageColumn_);
  pageColumn_->setSpacing(spaceLg);
  centred->addWidget(content);
  // The first page inserted becomes the current one, so the spinner shows until a receipt or a
  // message replaces it.
  body_->insertWidget(Loading, new BusySpinner);
  body_->insertWidget(Nothing, nothing_);
  body_->insertWidget(Receipt, new ClearScrollArea(page_));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(body_, 1);
  // Read once the screen stands, as a load that answers later would.
  QTimer::singleShot(0, this, &ReceiptFrame::loadSources);
}

// Meant to be called once: the closing stretch keeps the extras next to the title, and extras from
// a second call would land behind it.
void ReceiptFrame::addTitleExtras(const QList<QWidget*>& extras) {
  for (QWidget* extra : extras) {
    titleRow_->addWidget(extra);
  }
  titleRow_->addStretch(1);
}

// The labels have no parent yet; they are owned once a layout takes them, for example through
// addTitleExtras.
QList<QWidget*> ReceiptFrame::serialAndName(const nlohmann::ordered_json& record) {
  auto* serial =
      new QLabel(l10n::leftToRight(u'#' + json_values::textOrEmpty(json_values::member(record, "serial"))));
  serial->setProperty("kind", "receiptSerial");
  auto* name = new QLabel(QStringLiteral("- ") + json_values::textOrEmpty(json_values::member(record, "name")));
  name->setProperty("kind", "receiptBarText");
  return {serial, name};
}

// Reads everything the receipt needs about the shop. The flag must be set before refresh, which
// returns early without it, and the signal comes last so that listeners find the shop's details in
// place.
void ReceiptFrame::loadSources() {
  const ShopService::Details details = ShopService::fetchShopDetails();
  // Filled by position, so the order must follow the fields of ReceiptCards::Shop: name, address,
  // phone, logo file, tax number.
  shop_ = {details.shopName, details.shopAddress, details.shopContactNumber, logoFile(), taxNumber()};
  currency_ = SettingsStore::instance().get(keys::currency).value_or(QStringLiteral("PKR"));
  shopLoaded_ = true;
  refresh();
  emit shopLoaded();
}

// A preview that arrives before the shop's details is only stored; loadSources calls refresh again
// and builds it then.
void ReceiptFrame::showPreview(ReceiptPreview preview) {
  preview_ = std::move(preview);
  refresh();
}

// Changes the views of the stored preview without rebuilding the page, so the shown cards stay as
// they are and the next print or save uses the new views. Ignored while there is no preview.
void ReceiptFrame::setViews(ReceiptPdfGenerator::Views views) {
  if (preview_) {
    preview_->views = views;
  }
}

void ReceiptFrame::showNothing(const QString& text) {
  // Dropping the preview keeps a later loadSources from replacing the message with a receipt, and
  // leaves the buttons' actions without a subject.
  preview_.reset();
  nothing_->setText(text);
  body_->setCurrentIndex(Nothing);
}

bool ReceiptFrame::isShowingReceipt() const { return body_->currentIndex() == Receipt; }

bool ReceiptFrame::showsTwoColumns() const { return columns_ && columns_->isSideBySide(); }

void ReceiptFrame::selectPaper(int index) {
  // Any index outside the list, such as the -1 of a combo box with no selection, falls back to the
  // first paper, so pageFormat can use the stored index directly.
  selectedPaper_ = index >= 0 && index < ReceiptPaper::all().size() ? index : 0;
  // Setting the box sends its signal back into this method. The index is stored already and equal
  // by then, so the second call stops here. Before the first toolbar there is no box to set.
  if (paper_ && paper_->currentIndex() != selectedPaper_) {
    paper_->setCurrentIndex(selectedPaper_);
  }
}

ReceiptPageFormat ReceiptFrame::pageFormat() const { return ReceiptPaper::all().at(selectedPaper_).pageFormat(); }

// Called by both loadSources and showPreview; whichever comes second gets past the check.
void ReceiptFrame::refresh() {
  if (!preview_ || !shopLoaded_) {
    return;
  }
  // Deleting the old receipt also removes it from the page's layout and takes its toolbar and
  // columns along; buildReceipt then sets paper_ and columns_ to the new ones.
  delete receipt_;
  receipt_ = buildReceipt();
  pageColumn_->addWidget(receipt_);
  // New columns start stacked, and no resize need follow, so they are arranged here before the
  // page is shown.
  placeForWidth();
  body_->setCurrentIndex(Receipt);
}

// Needs preview_, shop_ and currency_ to be filled, which refresh makes sure of. The detail cards
// go to the left column, the money, terms and footer to the right.
QWidget* ReceiptFrame::buildReceipt() {
  auto* receipt = new QWidget;
  auto* column = new QVBoxLayout(receipt);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spaceLg);
  column->addWidget(buildToolbar());
  columns_ = new ReceiptColumns;
  columns_->left()->addWidget(ReceiptCards::shopAndOrder(shop_, preview_->record));
  for (QWidget* card : preview_->detailCards(currency_)) {
    columns_->left()->addWidget(card);
  }
  columns_->right()->addWidget(preview_->moneyCard(currency_));
  columns_->right()->addWidget(ReceiptCards::terms(preview_->notes));
  // Tops up the column's usual gap, so that the footer stands spaceXl below the terms.
  columns_->right()->addSpacing(spaceXl - spaceLg);
  columns_->right()->addWidget(ReceiptCards::footerBranding());
  column->addWidget(columns_);
  // Takes up spare height, so that the cards keep together at the top of a tall window.
  column->addStretch(1);
  return receipt;
}

QWidget* ReceiptFrame::buildToolbar() {
  auto* controls = new QWidget;
  auto* paperRow = new QHBoxLayout(controls);
  paperRow->setContentsMargins(0, 0, 0, 0);
  paperRow->setSpacing(spaceSm);
  paperRow->addWidget(new IconLabel(ui::Icon::Print, "medium", "accent"));
  auto* caption = new QLabel(l10n::text("paper_size"));
  caption->setProperty("role", "label");
  paperRow->addWidget(caption);
  paper_ = new QComboBox;
  paper_->setObjectName(QStringLiteral("paperChoice"));
  // Items are added in the order of ReceiptPaper::all(), so the box's index is also the index into
  // that list.
  for (const ReceiptPaper& paper : ReceiptPaper::all()) {
    paper_->addItem(Localizer::instance().text(paper.labelKey));
  }
  paper_->setCurrentIndex(selectedPaper_);
  // Connected only after the box is filled and set: adding the first item makes index 0 current,
  // and that signal would overwrite the paper chosen before a refresh.
  connect(paper_, &QComboBox::currentIndexChanged, this, &ReceiptFrame::selectPaper);
  paperRow->addWidget(paper_);
  // The extras are optional. They are asked for again with each new toolbar, because the earlier
  // ones were deleted with the old receipt.
  if (preview_->toolbarExtras) {
    for (QWidget* extra : preview_->toolbarExtras()) {
      paperRow->addWidget(extra);
    }
  }

  auto* toolbar = new QFrame;
  toolbar->setProperty("kind", "receiptCard");
  // The wrapping layout lets the buttons move to further lines on a narrow window, while the paper
  // controls stay together as one item.
  auto* wrap = new WrapLayout(spaceMd, spaceMd, toolbar);
  wrap->setAlignedToStart(true);
  wrap->setContentsMargins(spaceLg, spaceMd, spaceLg, spaceMd);
  wrap->addWidget(controls);
  wrap->addWidget(AppButtons::primary(l10n::text("print_receipt"), [this] { printReceipt(); },
                                      {.icon = ui::Icon::Print}));
  wrap->addWidget(AppButtons::secondary(l10n::text("save_pdf"), [this] { downloadReceipt(); },
                                        {.icon = ui::Icon::Download}));
  wrap->addWidget(AppButtons::primary(l10n::text("whatsapp"), [this] { sendWhatsAppReceipt(); },
                                      {.color = ui::colors::whatsApp, .icon = ui::Icon::WhatsApp}));
  return toolbar;
}

void ReceiptFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeForWidth();
}

// Fits the margins and the column arrangement to the frame's current width. It runs on each resize
// and after each rebuild, and before the first receipt it sets only the margins.
void ReceiptFrame::placeForWidth() {
  // The threshold itself counts as wide, and it is compared unscaled, whereas the margins below
  // follow the look's scale.
  const bool wide = width() >= kTwoColumnWidth;
  const int side = qRound((wide ? spaceXxl : spaceLg) * Look::scaleOf(this));
  const int ends = qRound(spaceXl * Look::scaleOf(this));
  pageColumn_->setContentsMargins(side, ends, side, ends);
  if (columns_) {
    columns_->setSideBySide(wide);
  }
}

// Gathers what the actions need at the moment of the click. Without a preview it gives nullopt,
// and the three methods below then do nothing.
std::optional<ReceiptSubject> ReceiptFrame::subject() const {
  if (!preview_) {
    return std::nullopt;
  }
  return ReceiptSubject{*preview_, {shop_.name, shop_.address, shop_.phone}, shop_.logoFile, currency_};
}

void ReceiptFrame::printReceipt() {
  if (const std::optional<ReceiptSubject> receipt = subject()) {
    // The paper is read at the click, so the selection made last applies. The frame itself is
    // passed as the screen on which messages appear.
    ReceiptActions::print(this, *receipt, pageFormat(), devices_);
  }
}

void ReceiptFrame::downloadReceipt() {
  if (const std::optional<ReceiptSubject> receipt = subject()) {
    ReceiptActions::save(this, *receipt, pageFormat(), devices_);
  }
}

void ReceiptFrame::sendWhatsAppReceipt() {
  if (const std::optional<ReceiptSubject> receipt = subject()) {
    ReceiptActions::sendWhatsApp(this, *receipt, devices_);
  }
}
