#pragma once

#include "route.h"
#include "route_group.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shop_backend {

class Router;

// What an area of the backend registers while the backend is built: its routes (test
// routes only when the test control is on), the state that a test reset forgets, and
// its demo data. It also keeps the area's objects for as long as the backend runs.
class AreaRegistry {
public:
    struct Switches {
        bool testControl = false;
        bool demoData = false;
    };

    AreaRegistry(Router& router, Switches switches);
    ~AreaRegistry();
    AreaRegistry(const AreaRegistry&) = delete;
    AreaRegistry& operator=(const AreaRegistry&) = delete;

    void route(std::string method, std::string_view pattern, Access access, Route::Handler handler,
        Route::Commit commit = Route::Commit::Whole);
    // A route of the test control under /__test/; left out when the test control is off.
    void testRoute(std::string method, std::string_view pattern, Route::Handler handler);
    void group(RouteGroup group);

    // Run, in the order given, by every test reset.
    void onReset(std::function<void()> forget);
    // Run, in the order given, at start and after every reset when demo data is on.
    // Each adds what is missing only.
    void onDemoData(std::function<void()> load);

    // Makes an object that lives as long as the registry.
    template <typename T, typename... Arguments>
    T& keep(Arguments&&... arguments)
    {
        auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        kept_.push_back(object);
        return *object;
    }

    [[nodiscard]] bool testControl() const;
    void loadDemoData() const;
    // Forgets every area's state, then loads the demo data again when it is on.
    void reset() const;

private:
    Router& router_;
    Switches switches_;
    std::vector<std::function<void()>> resets_;
    std::vector<std::function<void()>> demoData_;
    std::vector<std::shared_ptr<void>> kept_;
};

} // namespace shop_backend
