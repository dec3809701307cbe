#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// The body of the update dialog: what is offered and, once the user has agreed, how
// the download goes or why it failed.
class UpdatePanel final : public QWidget {
  Q_OBJECT

 public:
  enum class Status { Idle, Downloading, Error };

  UpdatePanel(const QString& currentVersion, const QString& latestVersion, const QString& releaseNotes,
              QWidget* parent = nullptr);

  // A small rounded badge reading the label, ": " and the value.
  static QWidget* _buildVersionBadge(const QString& label, const QString& value, QRgb color);
  // The progress as a whole percentage, "0%" to "100%".
  static QString percentText(double progress);

  Status status() const { return status_; }
  double progress() const { return progress_; }

  // Starts over at 0%.
  void showDownloading();
  void showProgress(double progress);
  void showError(const QString& message);

 signals:
  void statusChanged(UpdatePanel::Status status);

 private:
  QWidget* offer(const QString& currentVersion, const QString& latestVersion);
  QWidget* whatsNew(const QString& releaseNotes);
  QWidget* downloading();
  void setStatus(Status status);

  Status status_ = Status::Idle;
  double progress_ = 0;
  QWidget* downloading_ = nullptr;
  QLabel* percent_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* error_ = nullptr;
};
