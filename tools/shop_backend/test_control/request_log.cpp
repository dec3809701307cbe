#include "request_log.h"

#include "crypto_text.h"
#include "plugins/json_depth.h"
#include "utc_timestamp.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// httplib adds these to the request itself; the client never sent them.
constexpr std::array<std::string_view, 4> connectionPseudoHeaders {
    "remote_addr", "remote_port", "local_addr", "local_port"};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A bearer token is logged as its digest: a test can still tell which token came, and
// nobody can sign in with it.
std::string withoutToken(const std::string& authorization)
{
    constexpr std::string_view scheme = "Bearer ";
    if (!authorization.starts_with(scheme))
        return authorization.empty() ? authorization : "(hidden)";
    return std::string(scheme) + "sha256:" + sha256Hex(std::string_view(authorization).substr(scheme.size()));
}

Json headersOf(const httplib::Request& request)
{
    Json headers = Json::object();
    for (const auto& [name, value] : request.headers) {
        const std::string key = lowerCase(name);
        if (std::find(connectionPseudoHeaders.begin(), connectionPseudoHeaders.end(), key)
            != connectionPseudoHeaders.end())
            continue;
        const std::string shown = key == "authorization" ? withoutToken(value) : value;
        if (headers.contains(key))
            headers[key] = headers[key].get<std::string>() + ", " + shown;
        else
            headers[key] = shown;
    }
    return headers;
}

// A PIN or a password is kept nowhere in the clear, not even here. A body that nests too
// deep to be written out again is left out whole: the server refuses it anyway.
std::string withoutSecrets(const std::string& body)
{
    if (plugins::nestsDeeperThan(body))
        return {};
    auto parsed = Json::parse(body, nullptr, false);
    if (!parsed.is_object() || (!parsed.contains("pin") && !parsed.contains("password")))
        return body;
    for (const char* secret : {"pin", "password"}) {
        if (parsed.contains(secret))
            parsed[secret] = "";
    }
    return parsed.dump();
}

} // namespace

void RequestLog::record(const httplib::Request& request)
{
    const auto queryStart = request.target.find('?');
    Json entry {
        {"method", request.method},
        {"path", request.target.substr(0, queryStart)},
        {"query", queryStart == std::string::npos ? std::string() : request.target.substr(queryStart + 1)},
        {"headers", headersOf(request)},
        {"body", withoutSecrets(request.body)},
        {"receivedAt", utcTimestampNow()},
    };
    // A multipart body is read into its parts: each with its name, a file's name and
    // type and size, and a plain field's text.
    if (!request.files.empty()) {
        Json form = Json::array();
        for (const auto& [name, part] : request.files) {
            Json shown {{"name", name}};
            if (part.filename.empty()) {
                shown["content"] = part.content;
            } else {
                shown["filename"] = part.filename;
                shown["contentType"] = part.content_type;
                shown["size"] = part.content.size();
            }
            form.push_back(std::move(shown));
        }
        entry["form"] = std::move(form);
    }
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

Json RequestLog::entries() const
{
    std::lock_guard lock(mutex_);
    return entries_;
}

void RequestLog::clear()
{
    std::lock_guard lock(mutex_);
    entries_ = Json::array();
}

} // namespace shop_backend
