#pragma once

#include "ui/band_frame.h"

class AppSearchField;
class KitButton;

// The hub's band: a back button when the hub was pushed, the calculator icon, the title
// over the subtitle, a chip counting the tools and categories, and the search box at the
// end; a faint glasses watermark behind.
class VisionToolsHero : public BandFrame {
  Q_OBJECT

 public:
  static constexpr int kSearchWidth = 320;

  VisionToolsHero(bool withBack, AppSearchField* search, QWidget* parent = nullptr);

  // Null when the hub was not pushed.
  KitButton* backButton() const { return back_; }

 signals:
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KitButton* back_ = nullptr;
};
