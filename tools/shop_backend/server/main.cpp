// shop_backend: the shop's REST backend for development and tests. See BackendOptions
// for the command line; it prints "shop_backend listening on http://<host>:<port>" once
// it accepts connections.

#include "backend.h"
#include "backend_options.h"
#include "backend_server.h"
#include "demo_seed.h"
#include "shutdown_signals.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace {

using namespace shop_backend;

// Kept apart so that a script can tell a host and port that cannot be bound (2) from bad options
// or an exception (1).
constexpr int exitFailure = 1;
constexpr int exitCannotListen = 2;

// Lowers the first letter, since the text follows a colon: "Address already in use" becomes
// "address already in use".
std::string reasonText(int error)
{
    std::string text = std::strerror(error);
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

int serve(const BackendOptions& options)
{
    // A client that hangs up before its answer is written must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    Backend backend(options);
    // Declared after the backend, so it is destroyed first: it works on the backend's pipeline.
    BackendServer server(backend.requests(), options.keepAliveTimeout);

    if (!server.bind(options.host, options.port)) {
        // Saved at once, because writing to std::cerr may change errno before reasonText() reads
        // it.
        const int error = errno;
        std::cerr << "shop_backend: cannot listen on " << options.host << ':' << options.port << ": "
                  << reasonText(error) << '\n';
        return exitCannotListen;
    }
    const ShutdownSignals signals([&] {
        backend.cancelDelays();
        server.stop();
    });
    std::cout << "shop_backend listening on http://" << options.host << ':' << server.port() << '\n';
    if (options.seedDemo)
        std::cout << "demo owner: " << DemoSeed::ownerEmail << '\n';
    if (options.firebaseSignatures == FirebaseIdToken::Signatures::Google)
        std::cout << "Firebase ID tokens are refused: their signatures would need Google's keys, which this "
                     "backend does not check; start it with --firebase-tokens emulator to take the "
                     "Authentication emulator's tokens\n";
    // run() holds this thread until the server stops, and a redirected stdout is buffered, so
    // without the flush a waiting script would not see the listening line.
    std::cout << std::flush;
    server.run();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BackendOptions options;
    try {
        // argv[0], the program's own name, is left out.
        options = BackendOptions::parse({argv + 1, argv + argc});
    } catch (const std::invalid_argument& error) {
        std::cerr << "shop_backend: " << error.what() << '\n' << BackendOptions::usage();
        return exitFailure;
    }
    // Covers the Backend's constructor too, so a failure there ends with a message and code 1.
    try {
        return serve(options);
    } catch (const std::exception& error) {
        std::cerr << "shop_backend: " << error.what() << '\n';
        return exitFailure;
    }
}
