#pragma once

#include <QAbstractButton>

class ApiService;

// The dashboard's sync badge: how many writes wait in the outbox (orange) or that all
// reached the backend (green). Pressed while writes wait, it replays the outbox, shows
// how far the replay has come and then reports what happened. It also shows how far a
// replay started by the backend's return has come. Tab reaches it, ringed in the accent;
// Return, Enter and Space press it.
class SyncBadge final : public QAbstractButton {
  Q_OBJECT

 public:
  // A replay reports its outcome only while `page` lives.
  SyncBadge(ApiService& api, QWidget* page, QWidget* parent = nullptr);

  // The outbox length this badge was built with.
  int count() const { return count_; }
  bool isReplaying() const { return replaying_; }
  QString caption() const;
  QString value() const;
  // Shows a replay under way, started here or elsewhere: `sent` of `queued` so far.
  void showProgress(int sent, int queued);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // A replay ended that may have changed the outbox; the dashboard reloads what it shows.
  void replayed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onPressed();
  void replay();

  ApiService& api_;
  QWidget* page_;
  int count_;
  bool replaying_ = false;
  int sent_ = 0;
  int queued_ = 0;
};
