// How the home shell feels at a shop of 50,000 records of each kind (few in the smoke run),
// wired as the program wires it and talking to its own shop_backend:
// - a page switch once its pause is over, in a ring through every sidebar page: the new
//   page built, the sidebar's selection moved and the window painted (goal 30 ms); the page
//   left had its loads answered first;
// - New Order from the click on its tile, the switch's pause included, until the form is
//   built with its first frames and lens lines and painted (goal 1 s), and how much the
//   program's resident memory grew by it (goal 50 MB);
// - the dashboard from the click that returns to it until its totals are answered and
//   painted (goal 0.5 s).
// The CPU column is the window's thread's own processor time, apart from what other programs
// on a busy machine take; "server_cpu_ms" is the backend's share of the same step.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "application_look.h"
#include "backend_usage.h"
#include "build_paths.h"
#include "busy_shop_records.h"
#include "composition_root.h"
#include "l10n/localizer.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/pages/add_customer_screen.h"
#include "screens/dashboard/business_overview.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/home/home_menu.h"
#include "screens/home/home_screen.h"
#include "shop_fixture.h"
#include "smoke_size.h"

namespace {

constexpr int kDashboardId = 0;
constexpr int kNewOrderId = 1;
// Longer than any page's loads take on a busy machine.
constexpr int kMostWaitMs = 60000;

// The fixture's shop filled as a large shop's, signed in as its owner, and a home screen on
// the program's own wiring.
struct LargeShop {
  ShopFixture fixture;
  bool filled = false;
  std::unique_ptr<CompositionRoot> root;
  std::unique_ptr<HomeScreen> home;

  LargeShop() {
    fixture.reset();
    fixture.signIn();
    filled = std::ranges::all_of(busy_shop_records::collections(), [this](const std::string& collection) {
      return busy_shop_records::write(fixture.backend.databasePath(), ShopFixture::kShop, collection);
    });
    root = std::make_unique<CompositionRoot>(
        *fixture.api, CompositionRoot::Plugins{fixture.auth, fixture.firestore, nullptr, fixture.sharedNetwork()});
    home = std::make_unique<HomeScreen>(root->home(), QString(), QStringLiteral("owner"));
    home->resize(1280, 720);
    home->show();
  }

  int positionOf(int id) const { return HomeMenu::positionOf(home->menu(), id); }
  double serverCpuMs() const { return backend_usage::processorMs(fixture.backend.databasePath()); }
};

LargeShop* shop = nullptr;

// Runs the event loop until `done` holds, looking every two milliseconds; whether it did in time.
bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done() || waited.elapsed() > kMostWaitMs) {
      loop.quit();
    }
  });
  look.start(2);
  if (!done()) {
    loop.exec();
  }
  return done();
}

// Until the backend has had no new request for a while: the page's loads answered and shown.
void letThePageSettle() {
  const int quietMs = smokeSize(300, 50);
  std::size_t before = 0;
  std::size_t now = shop->fixture.receivedRequests().size();
  do {
    before = now;
    QEventLoop loop;
    QTimer::singleShot(quietMs, &loop, &QEventLoop::quit);
    loop.exec();
    now = shop->fixture.receivedRequests().size();
  } while (now != before);
}

// Shows the menu position after a click on its tile and its pause, and lets its loads land;
// the page it replaced goes, as the event loop deletes it after a switch.
void openSettled(int position) {
  shop->home->showPosition(position);
  letThePageSettle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool skippedUnlessFilled(benchmark::State& state) {
  if (!shop->filled) {
    state.SkipWithError("the shop's records could not be written");
  }
  return !shop->filled;
}

// From the settled page at menu position `from` to the one at `to`.
void switchPages(benchmark::State& state, int from, int to) {
  if (skippedUnlessFilled(state)) {
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    openSettled(from);
    state.ResumeTiming();
    shop->home->showPosition(to);
    shop->home->repaint();
  }
  letThePageSettle();
}

bool newOrderReady() {
  const auto* page = qobject_cast<AddCustomerScreen*>(shop->home->currentPage());
  return page != nullptr && !page->form()->isLoading() && page->form()->model().state()._isInitialized;
}

bool dashboardSettled() {
  const auto* page = qobject_cast<DashboardScreen*>(shop->home->currentPage());
  return page != nullptr && page->overview() != nullptr && page->overview()->outcome().has_value();
}

// From a click on the tile at `position`, the page left settled, until `ready` holds and
// the window is painted. Counts the program's resident memory grown by it ("rss_growth_mb",
// the largest of the runs) and the backend's processor time per opening.
void openFromClick(benchmark::State& state, int from, int position, const std::function<bool()>& ready) {
  if (skippedUnlessFilled(state)) {
    return;
  }
  double largestGrowth = 0;
  double serverMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    openSettled(from);
    const double residentBefore = backend_usage::programResidentMegabytes();
    const double serverBefore = shop->serverCpuMs();
    state.ResumeTiming();
    shop->home->onMenuTapped(position);
    if (!waitUntil(ready)) {
      state.SkipWithError("the page did not settle");
      return;
    }
    shop->home->repaint();
    state.PauseTiming();
    largestGrowth = std::max(largestGrowth, backend_usage::programResidentMegabytes() - residentBefore);
    serverMs += shop->serverCpuMs() - serverBefore;
    letThePageSettle();
    state.ResumeTiming();
  }
  state.counters["rss_growth_mb"] = largestGrowth;
  state.counters["rss_mb"] = backend_usage::programResidentMegabytes();
  state.counters["server_cpu_ms"] = serverMs / static_cast<double>(state.iterations());
}

void registerBenchmarks() {
  // New Order first, so that its memory is what a first opening costs.
  const int dashboard = shop->positionOf(kDashboardId);
  const int newOrder = shop->positionOf(kNewOrderId);
  benchmark::RegisterBenchmark("New Order from the click to ready", [dashboard, newOrder](benchmark::State& state) {
    openFromClick(state, dashboard, newOrder, newOrderReady);
  })->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("dashboard from the click to settled", [dashboard, newOrder](benchmark::State& state) {
    openFromClick(state, newOrder, dashboard, dashboardSettled);
  })->Unit(benchmark::kMillisecond)->UseRealTime();
  const std::vector<MenuEntry>& menu = shop->home->menu();
  const auto titleAt = [&menu](std::size_t position) {
    return Localizer::instance().text(QString::fromLatin1(menu[position].title)).toStdString();
  };
  for (std::size_t position = 0; position < menu.size(); ++position) {
    const std::size_t following = (position + 1) % menu.size();
    const std::string name = "page switch to " + titleAt(following) + " from " + titleAt(position);
    benchmark::RegisterBenchmark(name.c_str(), [position, following](benchmark::State& state) {
      switchPages(state, static_cast<int>(position), static_cast<int>(following));
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", data.path().toUtf8());
  QApplication app(argc, argv);
  useApplicationAssets(build_paths::sourceAssetsDir());
  Localizer::instance().load(QStringLiteral("en"));
  LargeShop large;
  shop = &large;
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
