#pragma once


#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;
class TermsSectionTile;

// The read-only terms of use, opened from the sign-up screen's acceptance row: a header
// bar with a back button over a red background, and a centred scrolling column with the
// header card, the fourteen expandable sections (only the first open at start) and the
// notice card. Accepting happens on the sign-up screen, not here.
class TermsAndConditionsScreen final : public QWidget {
  Q_OBJECT

 public:
  // The background is read through the "assets:" search path of QDir.

  explicit TermsAndConditionsScreen(QWidget* parent = nullptr);

  QToolButton* backButton() const { return backButton_; }
  const QList<TermsSectionTile*>& tiles() const { return tiles_; }

 signals:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildHeaderBar();
  QWidget* buildHeaderCard();
  QWidget* buildSectionsCard();
  QWidget* buildNoticeCard();
  void retranslate();

  QToolButton* backButton_ = nullptr;
  QLabel* barTitle_ = nullptr;
  QLabel* productName_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QLabel* versionLine_ = nullptr;
  QList<TermsSectionTile*> tiles_;
};
