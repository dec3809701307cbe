#pragma once

#include <optional>

#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/frame_model.h"

class FrameForm;
class StockPageHeader;

// The page that adds a frame (without one) or edits the frame given. It closes itself
// (off the navigator) and tells its opener: true after a save, false when cancelled;
// the back button closes it without a word.
class AddFrameScreen final : public QWidget {
  Q_OBJECT

 public:
  AddFrameScreen(FrameServices services, std::optional<FrameModel> frame, QWidget* parent = nullptr);

  FrameForm* form() const { return form_; }
  StockPageHeader* header() const { return header_; }

  // Pushes the page over `context`'s navigator; `onSaved` runs when it closes with true.
  static void open(QWidget* context, FrameServices services, std::optional<FrameModel> frame,
                   std::function<void()> onSaved);

 signals:
  void closedWith(bool saved);

 private:
  void close(std::optional<bool> saved);

  FrameForm* form_;
  StockPageHeader* header_;
};
