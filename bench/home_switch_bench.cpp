// How long the home shell takes to show another page once the switch's pause is over:
// the new page built, the sidebar's selection moved, and the window painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "application_look.h"
#include "build_paths.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/home/home_menu.h"
#include "screens/home/home_screen.h"
#include "shop_fixture.h"

namespace {

ShopFixture* fixture = nullptr;

// Back and forth between the pages of two menu ids, one switch per iteration.
void switchPages(benchmark::State& state, int firstId, int secondId) {
  fixture->reset();
  fixture->signIn();
  HomeScreen home(HomeServices{*fixture->api, *fixture->auth, *fixture->session, *fixture->currency,
                               *fixture->credentials},
                  QString(), QStringLiteral("owner"));
  home.resize(1280, 800);
  home.show();
  const int positions[] = {HomeMenu::positionOf(home.menu(), firstId), HomeMenu::positionOf(home.menu(), secondId)};
  int next = 0;
  for (auto _ : state) {
    home.showPosition(positions[next]);
    home.repaint();
    next = 1 - next;
    // The replaced page goes with deleteLater, as the event loop would delete it after the
    // switch; without this every page ever shown stays alive and slows the next switch.
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void betweenTwoPages(benchmark::State& state) { switchPages(state, 9, 8); }
BENCHMARK(betweenTwoPages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dashboard starts its loads as it is built; their answers come later.
void betweenTheDashboardAndAPage(benchmark::State& state) { switchPages(state, 0, 9); }
BENCHMARK(betweenTheDashboardAndAPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", data.path().toUtf8());
  QApplication app(argc, argv);
  useApplicationAssets(build_paths::sourceAssetsDir());
  ShopFixture shop;
  fixture = &shop;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
