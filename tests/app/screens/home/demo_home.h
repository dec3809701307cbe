#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <QString>

class CompositionRoot;
class HomeScreen;
class Navigator;
class ShopFixture;

// The home shell as the program opens it for the run command's demo shop: signed in through
// the shop fixture, shown at the program's window size, with what tests of its pages ask of
// the backend.
class DemoHome {
 public:
  // A request as the backend logged it: what a hold is set on.
  struct Asked {
    std::string method;
    std::string path;
    bool operator==(const Asked&) const = default;
  };

  static const QString kOwnerEmail;
  static const QString kOwnerPassword;
  // A page is built within a second on a quiet machine; a sanitizer build on a busy one may
  // take several. Waits end as soon as the page is there.
  static constexpr int kPageBuiltMs = 30000;

  explicit DemoHome(ShopFixture& fixture);
  ~DemoHome();

  // The home screen once the sign-in succeeds; null when it fails.
  HomeScreen* signIn(const QString& email, const QString& password);
  // Closes the window and the session.
  void close();
  // Taps the menu position and waits for its page, built anew after the switch's pause.
  static bool switchTo(HomeScreen* home, int position);
  // The requests the backend received after the first `count`, each once, in the order
  // they first came.
  std::vector<Asked> askedSince(std::size_t count) const;
  // Until the backend has had no new request for a moment: the page's loads answered and
  // laid out.
  void settle() const;
  Navigator* window() const { return navigator_.get(); }
  ShopFixture& fixture() const { return fixture_; }

 private:
  ShopFixture& fixture_;
  std::unique_ptr<CompositionRoot> root_;
  std::unique_ptr<Navigator> navigator_;
};
