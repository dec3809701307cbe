// shop_backend: the shop's REST backend for development and tests. See BackendOptions
// for the command line; it prints "shop_backend listening on http://<host>:<port>" once
// it accepts connections.

#include "account_store.h"
#include "backend_options.h"
#include "backend_server.h"
#include "database.h"
#include "demo_seed.h"
#include "document_routes.h"
#include "document_store.h"
#include "firebase_auth_emulator.h"
#include "firestore_emulator.h"
#include "idempotency_store.h"
#include "injection_rules.h"
#include "interruptible_delay.h"
#include "login_route.h"
#include "request_log.h"
#include "request_pipeline.h"
#include "shutdown_signals.h"
#include "terminal_routes.h"
#include "terminal_store.h"
#include "test_control.h"
#include "token_store.h"
#include "user_routes.h"
#include "whatsapp_gateway.h"
#include "whatsapp_routes.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace {

using namespace shop_backend;

constexpr int exitFailure = 1;
constexpr int exitCannotListen = 2;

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

    Database database(options.databasePath);
    AccountStore accounts(database);
    TokenStore tokens(database);
    DocumentStore documents(database);
    TerminalStore terminals(database);
    IdempotencyStore idempotency(database);
    RequestLog requests;
    InjectionRules injections;
    InterruptibleDelay delay;
    FirebaseAuthEmulator firebaseAuth(accounts, tokens);
    FirestoreEmulator firestore;
    const DemoSeed seed(accounts, documents, firebaseAuth, firestore);
    if (options.seedDemo)
        seed.apply();

    WhatsappGateway whatsappGateway;
    TestControl testControl({requests, injections, idempotency, documents, terminals, accounts, tokens,
        whatsappGateway, firebaseAuth, firestore, options.seedDemo ? &seed : nullptr});
    DocumentRoutes documentRoutes(documents);
    TerminalRoutes terminalRoutes(terminals);
    UserRoutes userRoutes(documents);
    const LoginRoute loginRoute(accounts, tokens, userRoutes);
    WhatsappRoutes whatsappRoutes(whatsappGateway);
    RequestPipeline pipeline({requests, tokens, idempotency, injections, delay, loginRoute, terminalRoutes,
        userRoutes, whatsappRoutes, documentRoutes, firebaseAuth, firestore,
        options.testControl ? &testControl : nullptr});
    BackendServer server(pipeline, options.keepAliveTimeout);

    if (!server.bind(options.host, options.port)) {
        const int error = errno;
        std::cerr << "shop_backend: cannot listen on " << options.host << ':' << options.port << ": "
                  << reasonText(error) << '\n';
        return exitCannotListen;
    }
    const ShutdownSignals signals([&] {
        delay.cancel();
        server.stop();
    });
    std::cout << "shop_backend listening on http://" << options.host << ':' << server.port() << '\n';
    if (options.seedDemo)
        std::cout << "demo owner: " << DemoSeed::ownerEmail << '\n';
    std::cout << std::flush;
    server.run();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BackendOptions options;
    try {
        options = BackendOptions::parse({argv + 1, argv + argc});
    } catch (const std::invalid_argument& error) {
        std::cerr << "shop_backend: " << error.what() << '\n' << BackendOptions::usage();
        return exitFailure;
    }
    try {
        return serve(options);
    } catch (const std::exception& error) {
        std::cerr << "shop_backend: " << error.what() << '\n';
        return exitFailure;
    }
}
