#include "features/auth/terms_section_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/auth/symbol_icon.h"
#include "features/auth/terms_fonts.h"

namespace {

const QColor kDarkRed(0x8B, 0x0A, 0x0A);
constexpr int kIconSize = 24;
constexpr int kTitlePointSize = 13;
constexpr int kBodyPointSize = 14;

QLabel* transparentLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

// A label's line height is only adjustable through rich text. The direction is set
// rather than guessed: a text that starts with a Latin name would read left to right.
QString TermsSectionTile::paragraphHtml(const QString& text, Qt::LayoutDirection direction) {
  QString html = text.toHtmlEscaped();
  html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
  return QStringLiteral("<div dir=\"%1\" style=\"line-height:150%;\">%2</div>")
      .arg(direction == Qt::RightToLeft ? QLatin1String("rtl") : QLatin1String("ltr"), html);
}

TermsSectionTile::TermsSectionTile(char32_t icon, QWidget* parent)
    : QWidget(parent),
      header_(new QPushButton(this)),
      title_(transparentLabel(header_)),
      chevron_(transparentLabel(header_)),
      bodyHolder_(new QWidget(this)),
      body_(new QLabel(bodyHolder_)) {
  header_->setObjectName(QStringLiteral("termsTileHeader"));
  header_->setCheckable(true);
  header_->setCursor(Qt::PointingHandCursor);
  header_->setFlat(true);
  header_->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; background: transparent; }"
                                        "QPushButton:hover { background: rgba(139, 10, 10, 0.06); }"
                                        "QLabel { color: %1; }")
                             .arg(kDarkRed.name()));

  auto* iconLabel = transparentLabel(header_);
  iconLabel->setPixmap(SymbolIcon::render(icon, kIconSize, kDarkRed, devicePixelRatioF()));
  title_->setFont(TermsFonts::text(kTitlePointSize, true));
  chevron_->setFont(TermsFonts::text(kTitlePointSize));
  title_->setWordWrap(true);

  auto* headerLayout = new QHBoxLayout(header_);
  headerLayout->setContentsMargins(10, 12, 10, 12);
  headerLayout->setSpacing(12);
  headerLayout->addWidget(iconLabel);
  headerLayout->addWidget(title_, 1);
  headerLayout->addWidget(chevron_);
  header_->setMinimumHeight(headerLayout->sizeHint().height());

  body_->setFont(TermsFonts::text(kBodyPointSize));
  body_->setObjectName(QStringLiteral("termsTileBody"));
  body_->setTextFormat(Qt::RichText);
  body_->setWordWrap(true);
  body_->setStyleSheet(QStringLiteral("color: #334155;"));
  // Indented under the title; layout margins follow the reading direction.
  auto* bodyLayout = new QHBoxLayout(bodyHolder_);
  bodyLayout->setContentsMargins(46, 0, 12, 14);
  bodyLayout->addWidget(body_);
  bodyHolder_->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(bodyHolder_);

  connect(header_, &QPushButton::toggled, this, &TermsSectionTile::setExpanded);
  showChevron();
}

void TermsSectionTile::setTexts(const QString& title, const QString& body) {
  title_->setText(title);
  bodyText_ = body.trimmed();
  body_->setText(paragraphHtml(bodyText_, layoutDirection()));
}

bool TermsSectionTile::isExpanded() const { return header_->isChecked(); }

void TermsSectionTile::setExpanded(bool expanded) {
  header_->setChecked(expanded);
  bodyHolder_->setVisible(expanded);
  showChevron();
}

QString TermsSectionTile::title() const { return title_->text(); }

QString TermsSectionTile::body() const { return bodyText_; }

void TermsSectionTile::showChevron() {
  chevron_->setText(isExpanded() ? QStringLiteral("▴") : QStringLiteral("▾"));
}
