#pragma once

#include "answer.h"
#include "route_call.h"

#include <mutex>
#include <optional>
#include <string>

namespace shop_backend {

// What the maker's web site serves for the program's update check, so that the check
// and the installer's download, signature check and start run against this backend:
//   GET  /updates/version.json                      the manifest a test set; 404 before
//   GET  /updates/ZelvanoZoduza_Setup_Update.exe    the test installer; 404 before
// and, for tests, with the test control on:
//   POST /__test/updates/installer  {"record_arguments_to": absolute path} -> {"installer"}:
//        serves from now on a shell script that writes the arguments it was started
//        with, one a line, into that file; the answer is the script, for the test to sign
//   POST /__test/updates/manifest   any JSON: served as the manifest from now on
//   GET  /__test/updates/redirect?to=<address>  302 to the address, as a site that moved
//        its files answers
class UpdateRoutes {
public:
    static constexpr const char* installerPath = "/updates/ZelvanoZoduza_Setup_Update.exe";

    [[nodiscard]] Answer manifest(const RouteCall& call) const;
    [[nodiscard]] Answer installer(const RouteCall& call) const;

    [[nodiscard]] Answer setInstaller(const RouteCall& call);
    [[nodiscard]] Answer setManifest(const RouteCall& call);
    [[nodiscard]] static Answer redirect(const RouteCall& call);
    void clear();

private:
    mutable std::mutex mutex_;
    std::optional<nlohmann::ordered_json> manifest_;
    std::optional<std::string> installer_;
};

} // namespace shop_backend
