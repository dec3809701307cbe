#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <memory>

class CompositionRoot;

// The one widget the engine embeds. It is empty while the start-up runs, which keeps
// the window hidden (the engine draws its first frame only when it is ready), and then
// presents the application. It owns the composition root, which outlives the
// application it presents.
//
// Above every page it tells the user, once, when the backend has refused the session's
// sign-in, and offers the way back to the sign-in page.
class AppRootView final : public QWidget {
  Q_OBJECT

 public:
  explicit AppRootView(QWidget* parent = nullptr);
  explicit AppRootView(std::unique_ptr<CompositionRoot> composition, QWidget* parent = nullptr);
  ~AppRootView() override;

  CompositionRoot& composition() { return *composition_; }

  // Shows the application, taking it over, and lets the first frame be drawn.
  void present(QWidget* application);
  QWidget* application() const { return application_; }
  // The notice that the sign-in must be renewed, while it is open.
  QDialog* sessionNotice() const { return sessionNotice_; }

 signals:
  void firstFrameReady();

 private:
  void tellSessionExpired();
  // Ends the session, keeping the outbox, and opens the sign-in page alone.
  void renewSignIn();

  std::unique_ptr<CompositionRoot> composition_;
  QWidget* application_ = nullptr;
  QPointer<QDialog> sessionNotice_;
};
