/*
 * Signs in to the demo shop through the fixture, opens the home window on the session that
 * results, and reads the fixture's request log to tell what the backend was asked. signIn comes
 * first, as it creates the session and the window that close drops again.
 */
#include "demo_home.h"

#include <algorithm>

#include <QtTest>

#include <qcoro/qcorotask.h>

#include "composition_root.h"
#include "core/navigator.h"
#include "core/routes.h"
#include "screens/home/home_screen.h"
#include "shop_fixture.h"

namespace {

// The size the program's window opens at.
constexpr QSize kWindowSize{1280, 720};

}  // namespace

const QString DemoHome::kOwnerEmail = QStringLiteral("owner@demo-optics.test");
const QString DemoHome::kOwnerPassword = QStringLiteral("demo-owner-pass");

DemoHome::DemoHome(ShopFixture& fixture) : fixture_(fixture) {}

// Defined here because the header only forward-declares the types its unique pointers delete.
DemoHome::~DemoHome() = default;

HomeScreen* DemoHome::signIn(const QString& email, const QString& password) {
  root_ = std::make_unique<CompositionRoot>(
      *fixture_.api, CompositionRoot::Plugins{fixture_.auth, fixture_.firestore, nullptr, fixture_.sharedNetwork()});
  const std::unique_ptr<SignInFlow> flow = root_->auth().makeSignInFlow();
  QCoro::Task<SignInOutcome> signingIn = flow->signIn(email, password);
  // Runs the event loop until the sign-in ends, so flow must stay alive up to here.
  const SignInOutcome outcome = QCoro::waitFor(std::move(signingIn));
  if (!outcome.profile) {
    return nullptr;
  }
  navigator_ = std::make_unique<Navigator>(new QWidget, root_->routes());
  navigator_->replaceNamed(routes::home);
  navigator_->resize(kWindowSize);
  navigator_->show();
  if (!QTest::qWaitForWindowExposed(navigator_.get())) {
    return nullptr;
  }
  return qobject_cast<HomeScreen*>(navigator_->top());
}

void DemoHome::close() {
  // The window goes first, as its pages came from the routes of the root.
  navigator_.reset();
  root_.reset();
}

bool DemoHome::switchTo(HomeScreen* home, int position) {
  home->onMenuTapped(position);
  return QTest::qWaitFor([&] { return home->currentPage() != nullptr && home->selectedPosition() == position; },
                         kPageBuiltMs);
}

std::vector<DemoHome::Asked> DemoHome::askedSince(std::size_t count) const {
  const nlohmann::ordered_json requests = fixture_.receivedRequests();
  std::vector<Asked> asked;
  for (std::size_t i = count; i < requests.size(); ++i) {
    const Asked request{requests[i].at("method").get<std::string>(), requests[i].at("path").get<std::string>()};
    // Repeats are dropped: a log of A, B, B, C with count 1 gives B, C.
    if (std::ranges::find(asked, request) == asked.end()) {
      asked.push_back(request);
    }
  }
  return asked;
}

void DemoHome::settle() const {
  constexpr int kQuietMs = 300;
  constexpr int kMostRounds = 40;
  std::size_t before = 0;
  std::size_t now = fixture_.receivedRequests().size();
  // The first round always waits. After it, an unchanged count ends the loop; at most 40 rounds of
  // 300 ms pass, about 12 seconds.
  for (int round = 0; round < kMostRounds && (round == 0 || now != before); ++round) {
    QTest::qWait(kQuietMs);
    before = now;
    now = fixture_.receivedRequests().size();
  }
}
