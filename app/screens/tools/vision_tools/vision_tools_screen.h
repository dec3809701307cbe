#pragma once

#include <QWidget>
#include <optional>

class AppSearchField;
class CalcHost;
class CalcRail;
class CurrencyProvider;
class VisionToolsHero;

// The hub of the optical calculators: the hero band with the search box, the rail of
// calculators by category and, beside it, the selected calculator. Ctrl+F anywhere on it
// goes to the search box; Escape there empties it and Enter selects the first match.
// Nothing is kept: each time it is built it opens on its first calculator (or the one
// asked for) with every input at its default.
class VisionToolsScreen : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    // For the pricing calculator's amounts; may be missing.
    CurrencyProvider* currency = nullptr;
    // Pushed on top of another page: the hero offers the way back.
    bool pushed = false;
    std::optional<QString> initialId{};
  };

  static constexpr int kWideBody = 1200;
  static constexpr int kWideRail = 318;
  static constexpr int kNarrowRail = 280;

  explicit VisionToolsScreen(const Options& options, QWidget* parent = nullptr);

  const QString& selected() const { return selected_; }
  void _select(const QString& id);

  VisionToolsHero* hero() const { return hero_; }
  AppSearchField* searchField() const { return search_; }
  CalcRail* rail() const { return rail_; }
  CalcHost* panel() const { return panel_; }

 signals:
  void backRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refreshRail();
  void selectFirstMatch();

  QString selected_;
  AppSearchField* search_;
  VisionToolsHero* hero_;
  CalcRail* rail_;
  CalcHost* panel_;
  bool shown_ = false;
};
