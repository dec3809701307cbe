/*
 * Draws the navigation column and rebuilds its widgets from a SidebarState. The owner calls
 * setState(), which either moves the highlight between the existing tiles or replaces the whole
 * column through build(), with brand block, scrolling menu and footer. Clicks come back only as
 * signals; the highlight and the collapsed form change when the owner answers with a new state.
 * The width lives apart from the column: an animation drives width_, and sizeHint() passes it on
 * to the surrounding layout.
 */
#include "screens/home/app_sidebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/home/sidebar_sections.h"
#include "screens/home/sidebar_tile.h"
#include "screens/home/sidebar_user.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icons.h"
#include "ui/logo_badge.h"
#include "ui/painting.h"
#include "ui/tints.h"
#include "widgets/language_selector_dropdown.h"

namespace {

// The mark under the shop's name: the words and the dot's colour for what the latest
// requests met.
const char* linkKey(BackendLink::State link) {
  switch (link) {
    case BackendLink::State::Live:
      return "workspace_live";
    case BackendLink::State::ServerFailed:
      return "workspace_server_failing";
    case BackendLink::State::Unreachable:
      return "workspace_offline";
  }
  // Reached only by a value outside the enumerators, which is then shown as live, here and in
  // linkName().
  return "workspace_live";
}

// The word for the dot's `link` property. Unlike the text beside the dot it is not translated, so
// it stays the same in every language.
QString linkName(BackendLink::State link) {
  switch (link) {
    case BackendLink::State::Live:
      return QStringLiteral("live");
    case BackendLink::State::ServerFailed:
      return QStringLiteral("failing");
    case BackendLink::State::Unreachable:
      return QStringLiteral("offline");
  }
  return QStringLiteral("live");
}

QPushButton* iconButton(ui::Icon icon, const char* kind, QWidget* parent) {
  auto* button = new QPushButton(ui::glyph(icon), parent);
  button->setProperty("kind", QLatin1String(kind));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QWidget* logo(QWidget* parent) {
  auto* badge = new LogoBadge(QStringLiteral("assets:images/icon.png"), parent);
  badge->setProperty("kind", QStringLiteral("sidebarLogo"));
  return badge;
}

}  // namespace

AppSidebar::AppSidebar(QWidget* parent) : QWidget(parent), widthAnimation_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("appSidebar"));
  // Fixed makes the layout take exactly the width sizeHint() gives, which is how width_ reaches
  // the screen.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  widthAnimation_->setDuration(260);
  widthAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  // Each step stores the new width and has the parent layout ask sizeHint() again; without
  // updateGeometry() the column would keep its old width.
  connect(widthAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    width_ = value.toDouble();
    updateGeometry();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void AppSidebar::setState(const SidebarState& state) {
  // The quick path copies only the selection, since all other fields were found equal. It keeps
  // the tiles, and with them the menu's scroll position.
  if (onlySelectionDiffers(state)) {
    state_.selected = state.selected;
    // Relies on tiles_[i] standing for menu position i, so sections() must add tiles in menu
    // order. A selection outside the menu, such as -1, leaves no tile highlighted.
    for (std::size_t position = 0; position < tiles_.size(); ++position) {
      tiles_[position]->setSelected(static_cast<int>(position) == state_.selected);
    }
    return;
  }
  // Compared before state_ is overwritten; afterwards the two would always be equal.
  const bool widthChanges = state.collapsed != state_.collapsed;
  state_ = state;
  // Reads state_, so it must follow the assignment. The column takes its new form at once, while
  // the width follows in steps.
  build();
  if (widthChanges) {
    animateWidthTo(state.collapsed ? kCollapsedWidth : kExpandedWidth);
  }
}

bool AppSidebar::onlySelectionDiffers(const SidebarState& state) const {
  // Without a column yet, the first setState() must build even if it brings the default state. A
  // changed language makes every text stale, though the state itself may be equal.
  if (content_ == nullptr || language_ != Localizer::instance().currentLanguage()) {
    return false;
  }
  // Evening out the selection lets the defaulted comparison cover all other fields, including ones
  // added to SidebarState later.
  SidebarState sameSelection = state;
  sameSelection.selected = state_.selected;
  return sameSelection == state_;
}

void AppSidebar::build() {
  language_ = Localizer::instance().currentLanguage();
  // The tiles belong to the old column and go with it, so their pointers must not be kept.
  tiles_.clear();
  // footer() sets this only when expanded; left alone, it would point into the old column after a
  // collapse.
  languageSelector_ = nullptr;
  if (content_) {
    // Later: the old column may be the sender of the signal that asked for this one.
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(state_.collapsed ? 10 : 14, 16, state_.collapsed ? 10 : 14, 14);
  column->setSpacing(0);
  column->addWidget(brand(content_));
  column->addSpacing(10);
  // The stretch gives the menu all spare height and so holds the footer at the bottom.
  column->addWidget(sections(content_), 1);
  column->addWidget(footer(content_));
  layout()->addWidget(content_);
}

QWidget* AppSidebar::brand(QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* toggle = iconButton(state_.collapsed ? ui::Icon::ChevronRight : ui::Icon::ChevronLeft, "sidebarToggle", block);
  toggle->setObjectName(QStringLiteral("sidebarToggle"));
  connect(toggle, &QPushButton::clicked, this, &AppSidebar::collapseToggled);
  // The narrow form stacks logo and toggle and returns early, so the shop name, dot and link text
  // do not exist while collapsed.
  if (state_.collapsed) {
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(logo(block), 0, Qt::AlignHCenter);
    layout->addWidget(toggle, 0, Qt::AlignHCenter);
    return block;
  }
  auto* name = new ElidedLabel(state_.shopName, 1, block);
  name->setObjectName(QStringLiteral("sidebarShopName"));
  name->setProperty("role", QStringLiteral("panelTitle"));
  name->setProperty("tone", QStringLiteral("onSidebar"));
  auto* dot = new QLabel(block);
  dot->setProperty("kind", QStringLiteral("statusDot"));
  // Set once on a fresh dot: a changed link fails the selection-only test, so the whole column is
  // rebuilt and no restyling of a living dot is needed.
  dot->setProperty("link", linkName(state_.link));
  auto* live = new QLabel(l10n::text(linkKey(state_.link)), block);
  live->setObjectName(QStringLiteral("sidebarLinkMark"));
  live->setProperty("role", QStringLiteral("fine"));
  live->setProperty("tone", QStringLiteral("onSidebarSoft"));
  auto* status = new QHBoxLayout;
  status->setSpacing(6);
  status->addWidget(dot);
  status->addWidget(live, 1);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(name);
  texts->addLayout(status);
  auto* layout = new QHBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(logo(block));
  layout->addLayout(texts, 1);
  layout->addWidget(toggle, 0, Qt::AlignTop);
  return block;
}

QWidget* AppSidebar::sections(QWidget* parent) {
  auto* list = new QWidget;
  list->setProperty("kind", QStringLiteral("transparent"));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const SidebarSections::Row& row : SidebarSections::rows(state_.menu)) {
    // A row with a marker opens a section. Collapsed, a line replaces the heading, with 2 pixels
    // on either side for the first and 8 for later ones; expanded, the gap above is 4 or 18.
    if (row.marker && state_.collapsed) {
      layout->addSpacing(row.firstMarker ? 2 : 8);
      auto* divider = new QFrame(list);
      divider->setProperty("kind", QStringLiteral("sidebarDivider"));
      divider->setProperty("first", row.firstMarker);
      layout->addWidget(divider);
      layout->addSpacing(row.firstMarker ? 2 : 8);
    } else if (row.marker) {
      layout->addSpacing(row.firstMarker ? 4 : 18);
      auto* marker = new QLabel(Localizer::instance().text(QLatin1String(row.marker)).toUpper(), list);
      marker->setProperty("kind", QStringLiteral("sectionMarker"));
      marker->setContentsMargins(8, 0, 8, 6);
      layout->addWidget(marker);
    }
    const MenuEntry& entry = state_.menu[static_cast<std::size_t>(row.position)];
    auto* tile = new SidebarTile(entry.icon, Localizer::instance().text(QLatin1String(entry.title)),
                                 row.position == state_.selected, state_.collapsed, list);
    // Copied because the handler outlives the loop's `row`. It is a position in the menu shown,
    // not a page id: in a menu with ids 0, 5 and 9, the second tile emits 1.
    const int position = row.position;
    connect(tile, &QAbstractButton::clicked, this, [this, position] { emit itemChosen(position); });
    tiles_.push_back(tile);
    layout->addWidget(tile);
  }
  // Takes up the space left by a short menu, so the tiles stay together at the top.
  layout->addStretch(1);
  auto* area = new ClearScrollArea(list, parent);
  // The narrow rail scrolls by the wheel; a scroll bar would take half of it.
  area->setVerticalScrollBarPolicy(state_.collapsed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return area;
}

QWidget* AppSidebar::footer(QWidget* parent) {
  auto* block = new QFrame(parent);
  block->setProperty("kind", QStringLiteral("sidebarFooter"));
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(10);

  const QString support = l10n::text("Accounting Support");
  // Collapsed, the button shows its icon alone and the words move to the tooltip.
  auto* supportButton = new QPushButton(ui::icon(ui::Icon::WhatsApp, ui::colors::whatsApp),
                                        state_.collapsed ? QString() : support, block);
  supportButton->setObjectName(QStringLiteral("sidebarSupport"));
  supportButton->setProperty("kind", QStringLiteral("sidebarSupport"));
  supportButton->setProperty("collapsed", state_.collapsed);
  supportButton->setToolTip(state_.collapsed ? support : QString());
  supportButton->setCursor(Qt::PointingHandCursor);
  connect(supportButton, &QPushButton::clicked, this, &AppSidebar::supportRequested);
  if (!state_.collapsed) {
    // The mark that the chat opens outside the program, at the button's trailing end.
    auto* external = new QLabel(ui::glyph(ui::Icon::ExternalLink), supportButton);
    external->setProperty("icon", QStringLiteral("small"));
    external->setProperty("tone", QStringLiteral("onSidebarSoft"));
    auto* inside = new QHBoxLayout(supportButton);
    inside->setContentsMargins(0, 0, 12, 0);
    inside->addStretch(1);
    inside->addWidget(external);
  }
  layout->addWidget(supportButton);

  if (!state_.collapsed) {
    languageSelector_ = new LanguageSelectorDropdown(true, block);
    connect(languageSelector_, &LanguageSelectorDropdown::changed, this, &AppSidebar::languageChanged);
    layout->addWidget(languageSelector_);
  }
  // Decides only the label on the user card. The comparison is exact, and any other account type,
  // an empty one included, reads as staff.
  const bool owner = state_.accountType == QLatin1String("owner") || state_.accountType == QLatin1String("admin");
  layout->addWidget(userCard(block, owner ? l10n::text("pos_role_owner") : l10n::text("pos_role_staff")));
  return block;
}

QWidget* AppSidebar::userCard(QWidget* parent, const QString& roleLabel) {
  auto* card = new SidebarUser(roleLabel, state_.collapsed, parent);
  connect(card->signOutButton(), &QPushButton::clicked, this, &AppSidebar::signOutRequested);
  return card;
}

// width_ stays in unscaled pixels and is scaled here on each query, so the animation can run
// between 84 and 264 whatever the scale.
QSize AppSidebar::sizeHint() const { return {ui::scaledPixels(this, width_), 400}; }

// Starts from the present width, so a toggle halfway does not jump: collapsing, stopped at 150,
// turns back from 150 to 264 and again takes the full duration.
void AppSidebar::animateWidthTo(double natural) {
  widthAnimation_->stop();
  widthAnimation_->setStartValue(width_);
  widthAnimation_->setEndValue(natural);
  widthAnimation_->start();
}

void AppSidebar::changeEvent(QEvent* event) {
  // The scaled width is worked out for this widget, so the layout must ask for it again after a
  // style change.
  if (event->type() == QEvent::StyleChange) {
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

void AppSidebar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor::fromRgba(ui::colors::sidebarTop));
  fill.setColorAt(1, QColor::fromRgba(ui::colors::sidebarBottom));
  painter.fillRect(rect(), fill);
  // A soft shadow along the edge that faces the page.
  const double reach = ui::scaled(this, 6);
  // The page lies to the right of the column, or to the left in right-to-left layouts. With a
  // width of 264 and a reach of 6 the strip covers 258 to 264, or 0 to 6 mirrored; the gradient
  // darkens outwards in both.
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QRectF edge = rtl ? QRectF(0, 0, reach, height()) : QRectF(width() - reach, 0, reach, height());
  QLinearGradient shade(rtl ? edge.topRight() : edge.topLeft(), rtl ? edge.topLeft() : edge.topRight());
  shade.setColorAt(0, Qt::transparent);
  shade.setColorAt(1, ui::withAlpha(ui::colors::shade, 30));
  painter.fillRect(edge, shade);
}
