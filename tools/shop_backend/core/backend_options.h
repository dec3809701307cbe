#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace shop_backend {

// The command line of shop_backend.
struct BackendOptions {
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    std::string databasePath = ":memory:";
    bool testControl = false;
    bool seedDemo = false;
    std::chrono::seconds keepAliveTimeout {5};
    std::chrono::seconds tokenLifetime {std::chrono::hours(12)};

    // Throws std::invalid_argument with a message for the user.
    [[nodiscard]] static BackendOptions parse(const std::vector<std::string>& arguments);
    [[nodiscard]] static const char* usage();
};

} // namespace shop_backend
