/*
 * Keeps one manifest and one installer script in memory and serves them on two open GET routes,
 * which answer 404 until a test has set them. The test routes replace either one, and a registry
 * reset empties both. One mutex guards the pair, since requests may read while a test writes.
 */
#include "update_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "request_body.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

Answer notPublished(std::string_view what)
{
    return Answer::failure(404, "NOT_FOUND", std::string(what) + " has not been published");
}

// The text in single quotes for the shell, whatever it holds.
std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the text, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A stand-in for the maker's installer. The file appears whole, so a test that sees it
// reads every argument.
std::string recordingInstaller(const std::string& recordPath)
{
    // For /tmp/args the script prints into '/tmp/args.part' and then moves that to '/tmp/args'.
    // Both names lie in the same directory, so the move is a plain rename and no half-written file
    // shows under the final name.
    const std::string part = shellQuoted(recordPath + ".part");
    return "#!/bin/sh\n"
           "# Records the arguments it was started with, one a line.\n"
           "printf '%s\\n' \"$@\" > "
        + part + " && mv " + part + ' ' + shellQuoted(recordPath) + '\n';
}

} // namespace

void addUpdateArea(AreaRegistry& registry, const SharedStores& /*stores*/)
{
    auto& routes = registry.keep<UpdateRoutes>();
    registry.route("GET", "/updates/version.json", Access::open(),
        [&routes](const RouteCall& call) { return routes.manifest(call); });
    registry.route("GET", UpdateRoutes::installerPath, Access::open(),
        [&routes](const RouteCall& call) { return routes.installer(call); });
    registry.testRoute("POST", "/__test/updates/installer",
        [&routes](const RouteCall& call) { return routes.setInstaller(call); });
    registry.testRoute("POST", "/__test/updates/manifest",
        [&routes](const RouteCall& call) { return routes.setManifest(call); });
    // The redirect depends on the request alone, so it is registered without the kept object.
    registry.testRoute("GET", "/__test/updates/redirect", &UpdateRoutes::redirect);
    registry.onReset([&routes] { routes.clear(); });
}

Answer UpdateRoutes::manifest(const RouteCall& /*call*/) const
{
    // Held until the answer has been built, so that setManifest cannot replace the value halfway
    // through.
    const std::lock_guard lock(mutex_);
    if (!manifest_)
        return notPublished("No update manifest");
    return {200, *manifest_};
}

Answer UpdateRoutes::installer(const RouteCall& /*call*/) const
{
    const std::lock_guard lock(mutex_);
    if (!installer_)
        return notPublished("No installer");
    return {200, nullptr, false, *installer_};
}

Answer UpdateRoutes::setInstaller(const RouteCall& call)
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::notAnObject();
    const auto path = fields->find("record_arguments_to");
    // The type is tested before the text is read, because get throws on any other type. A relative
    // path would depend on the directory the script is started in.
    if (path == fields->end() || !path->is_string() || !path->get<std::string>().starts_with('/'))
        return Answer::badRequest("\"record_arguments_to\" must be an absolute path");
    // One string is both served and returned, so a signature a test makes over the answer's text
    // fits the bytes of the download.
    const std::string script = recordingInstaller(path->get<std::string>());
    const std::lock_guard lock(mutex_);
    installer_ = script;
    return {200, {{"success", true}, {"installer", script}}};
}

Answer UpdateRoutes::setManifest(const RouteCall& call)
{
    // With exceptions turned off, bad input yields a discarded value instead of a throw. The body
    // null is valid JSON, so it counts as a manifest that is set and ends the 404.
    Json manifest = Json::parse(call.body, nullptr, false);
    if (manifest.is_discarded())
        return Answer::badRequest("The body must be JSON");
    const std::lock_guard lock(mutex_);
    manifest_ = std::move(manifest);
    return {200, {{"success", true}}};
}

Answer UpdateRoutes::redirect(const RouteCall& call)
{
    const auto to = call.query.find("to");
    if (to == call.query.end())
        return Answer::badRequest("\"to\" must name the address to redirect to");
    Answer answer {302, {{"success", true}}};
    answer.headers.emplace_back("Location", to->second);
    return answer;
}

void UpdateRoutes::clear()
{
    const std::lock_guard lock(mutex_);
    manifest_.reset();
    installer_.reset();
}

} // namespace shop_backend
