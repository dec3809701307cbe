/*
 * Shows the offered version, its release notes and the state of the download. All the parts are
 * built once in the constructor, with the progress block and the error line hidden. After that
 * showDownloading, showProgress and showError change the texts and values, and setStatus alone
 * decides which of the two hidden parts is seen and tells listeners. Nothing here downloads; the
 * caller feeds in the fractions and the error.
 */
#include "screens/home/update/update_panel.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "widgets/app_pill.h"

namespace {

constexpr int kNotesHeight = 100;
// The bar moves in thousandths, finer than the whole percent shown beside it.
constexpr int kBarSteps = 1000;

// The role and tone are set as dynamic properties. Wrapping is on by default here, so callers with
// a short text that must stay on one line switch it off.
QLabel* textLabel(const QString& text, const char* role, const char* tone, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setProperty("role", QLatin1String(role));
  label->setProperty("tone", QLatin1String(tone));
  return label;
}

}  // namespace

UpdatePanel::UpdatePanel(const QString& currentVersion, const QString& latestVersion, const QString& releaseNotes,
                         QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(
      textLabel(QStringLiteral("A brand new version of Zelvano Zoduza is ready to install."), "body", "text", this));
  column->addWidget(offer(currentVersion, latestVersion));
  column->addWidget(whatsNew(releaseNotes));
  // Creates the block along with percent_ and bar_, so it must run before any call to
  // showProgress, which uses them unchecked.
  column->addWidget(downloading());
  error_ = textLabel(QString(), "caption", "danger", this);
  error_->hide();
  column->addWidget(error_);
  column->addStretch(1);
}

QWidget* UpdatePanel::_buildVersionBadge(const QString& label, const QString& value, QRgb color) {
  return new AppPill(label + QStringLiteral(": ") + value, color);
}

QString UpdatePanel::percentText(double progress) {
  // Clamped, then rounded to the nearest whole percent: 0.456 gives "46%", 1.2 gives "100%", and
  // 0.996 already reads "100%".
  return QString::number(std::lround(std::clamp(progress, 0.0, 1.0) * 100)) + QLatin1Char('%');
}

QWidget* UpdatePanel::offer(const QString& currentVersion, const QString& latestVersion) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(
      _buildVersionBadge(QStringLiteral("Current"), QLatin1Char('v') + currentVersion, ui::colors::muted));
  // The arrow points from the running version to the latest in either direction of reading.
  auto* arrow = textLabel(isRightToLeft() ? QStringLiteral("←") : QStringLiteral("→"), "subheading", "muted", row);
  arrow->setWordWrap(false);
  layout->addWidget(arrow);
  layout->addWidget(_buildVersionBadge(QStringLiteral("Latest"), QLatin1Char('v') + latestVersion, ui::colors::accent));
  layout->addStretch(1);
  return row;
}

QWidget* UpdatePanel::whatsNew(const QString& releaseNotes) {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(textLabel(QStringLiteral("What's New:"), "label", "ink", box));
  auto* notes = new QPlainTextEdit(releaseNotes, box);
  notes->setReadOnly(true);
  notes->setProperty("role", QStringLiteral("caption"));
  // Long notes scroll inside this height, so they cannot stretch the dialog.
  notes->setMaximumHeight(kNotesHeight);
  notes->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  layout->addWidget(notes);
  return box;
}

QWidget* UpdatePanel::downloading() {
  downloading_ = new QWidget(this);
  auto* layout = new QVBoxLayout(downloading_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* row = new QHBoxLayout;
  row->addWidget(textLabel(QStringLiteral("Downloading update..."), "label", "ink", downloading_), 1);
  percent_ = textLabel(percentText(0), "label", "ink", downloading_);
  percent_->setWordWrap(false);
  row->addWidget(percent_);
  layout->addLayout(row);
  bar_ = new QProgressBar(downloading_);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  layout->addWidget(textLabel(QStringLiteral("Please do not close the app. Relaunches automatically."), "note", "muted",
                              downloading_));
  // Hiding the container hides the label, percentage, bar and note together, so setStatus has one
  // widget to switch.
  downloading_->hide();
  return downloading_;
}

void UpdatePanel::showDownloading() {
  // Reset before the block becomes visible, so a retry does not show the fraction at which the
  // last attempt stopped.
  showProgress(0);
  setStatus(Status::Downloading);
}

void UpdatePanel::showProgress(double progress) {
  // The stored value is held within 0 to 1, so the bar stays in its range. 0.4567 puts the bar at
  // 457 of 1000 while the text reads "46%".
  progress_ = std::clamp(progress, 0.0, 1.0);
  percent_->setText(percentText(progress_));
  bar_->setValue(static_cast<int>(std::lround(progress_ * kBarSteps)));
}

void UpdatePanel::showError(const QString& message) {
  // The text is set before the line is shown, so a second failure never appears with the first
  // one's message.
  error_->setText(QStringLiteral("Error: ") + message);
  setStatus(Status::Error);
}

void UpdatePanel::setStatus(Status status) {
  status_ = status;
  // At most one of the two parts is visible: starting a retry hides the old error, and an error
  // hides the progress.
  downloading_->setVisible(status == Status::Downloading);
  error_->setVisible(status == Status::Error);
  // Sent last, so a listener finds the status and the visibility already up to date. It is sent on
  // every call, even if the status is unchanged.
  emit statusChanged(status);
}
