/*
 * Turns the command line into a BackendOptions in one pass from left to right, starting from the
 * defaults in the struct. Each argument is matched as an option name, and those that need a value
 * take the next argument through a local lambda. Numbers and signature names are checked as they
 * are read, and the first bad argument ends the parse with an exception. An option given twice
 * keeps its last value.
 */
#include "backend_options.h"

#include <charconv>
#include <stdexcept>

namespace shop_backend {

namespace {

int numberArgument(const std::string& option, const std::string& text, int min, int max)
{
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "80x" gives 80 with ptr short
    // of the end and is refused. A number too large for int sets ec.
    if (text.empty() || result.ec != std::errc {} || result.ptr != end || value < min || value > max)
        throw std::invalid_argument(option + " needs a number from " + std::to_string(min) + " to "
            + std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

FirebaseIdToken::Signatures signaturesNamed(const std::string& name)
{
    if (name == "emulator")
        return FirebaseIdToken::Signatures::Emulator;
    if (name == "google")
        return FirebaseIdToken::Signatures::Google;
    throw std::invalid_argument("--firebase-tokens needs \"emulator\" or \"google\", not \"" + name + "\"");
}

} // namespace

BackendOptions BackendOptions::parse(const std::vector<std::string>& arguments)
{
    BackendOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i onto the value, so the loop's own step then passes it. The value is not
        // inspected: "--host --port" sets the host to "--port".
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        // Call value() at most once per option, since each call consumes an argument. The flags
        // take none, so "--seed-demo true" fails on "true". The default number of hash rounds is
        // also the maximum: the option can only lower it.
        if (option == "--host")
            options.host = value();
        else if (option == "--port")
            options.port = numberArgument(option, value(), 0, 65535);
        else if (option == "--db")
            options.databasePath = value();
        else if (option == "--keep-alive-timeout")
            options.keepAliveTimeout = std::chrono::seconds(numberArgument(option, value(), 1, 3600));
        else if (option == "--token-lifetime")
            options.tokenLifetime = std::chrono::seconds(numberArgument(option, value(), 1, 30 * 24 * 3600));
        else if (option == "--password-hash-rounds")
            options.passwordHashRounds = numberArgument(option, value(), 1000, PasswordHash::defaultRounds);
        else if (option == "--firebase-project")
            options.firebaseProject = value();
        else if (option == "--firebase-tokens")
            options.firebaseSignatures = signaturesNamed(value());
        else if (option == "--test-control")
            options.testControl = true;
        else if (option == "--seed-demo")
            options.seedDemo = true;
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return options;
}

const char* BackendOptions::usage()
{
    return "usage: shop_backend [--host ADDRESS] [--port PORT] [--db FILE] [--test-control] [--seed-demo]\n"
           "                    [--keep-alive-timeout SECONDS] [--token-lifetime SECONDS] [--password-hash-rounds N]\n"
           "                    [--firebase-project ID] [--firebase-tokens emulator|google]\n";
}

} // namespace shop_backend
