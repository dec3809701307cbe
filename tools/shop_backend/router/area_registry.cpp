/*
 * Passes routes and groups straight to the router, but stores the reset and demo-data callbacks to
 * run later. The router is held by reference and must outlive the registry.
 */
#include "area_registry.h"

#include "router.h"

#include <stdexcept>

namespace shop_backend {

AreaRegistry::AreaRegistry(Router& router, Switches switches)
    : router_(router)
    , switches_(switches)
{
}

// Pops from the back because std::vector does not promise the order in which it destroys its
// elements.
AreaRegistry::~AreaRegistry()
{
    // The later objects were made with references to the earlier ones.
    while (!kept_.empty())
        kept_.pop_back();
}

void AreaRegistry::route(
    std::string method, std::string_view pattern, Access access, Route::Handler handler, Route::Commit commit)
{
    router_.add({std::move(method), PathPattern(pattern), std::move(access), std::move(handler), commit});
}

void AreaRegistry::testRoute(std::string method, std::string_view pattern, Route::Handler handler)
{
    // Checked before the switch, so a misplaced test route fails at registration even when the
    // test control is off.
    if (!pattern.starts_with("/__test/"))
        throw std::logic_error("a test route lies under /__test/: " + std::string(pattern));
    if (switches_.testControl)
        route(std::move(method), pattern, Access::testControl(), std::move(handler));
}

void AreaRegistry::group(RouteGroup group)
{
    router_.addGroup(std::move(group));
}

void AreaRegistry::onReset(std::function<void()> forget)
{
    resets_.push_back(std::move(forget));
}

void AreaRegistry::onDemoData(std::function<void()> load)
{
    demoData_.push_back(std::move(load));
}

bool AreaRegistry::testControl() const
{
    return switches_.testControl;
}

void AreaRegistry::loadDemoData() const
{
    // Callbacks are registered whatever the switch says; it is looked at only here.
    if (!switches_.demoData)
        return;
    for (const auto& load : demoData_)
        load();
}

void AreaRegistry::reset() const
{
    // Every area forgets before any demo data loads, since a later forget could otherwise wipe
    // what an earlier load had added.
    for (const auto& forget : resets_)
        forget();
    loadDemoData();
}

} // namespace shop_backend
