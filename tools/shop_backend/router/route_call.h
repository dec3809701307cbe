#pragma once

#include "answer.h"
#include "path_pattern.h"
#include "session.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

// One request as a route's handler sees it.
struct RouteCall {
    // The query's parameters and, for a form body, the form's.
    using Query = std::multimap<std::string, std::string>;
    // One part of a multipart form body, by the part's name.
    struct FormPart {
        std::string content;
        std::string filename;
        std::string contentType;
    };
    using FormParts = std::multimap<std::string, FormPart>;

    const std::string& method;
    const std::string& path; // percent-decoded, without the query
    const std::string& body;
    const Query& query;
    PathParameters parameters;
    std::optional<Session> session; // on the routes that need a token; on the others when a valid one came
    FormParts form; // the parts of a multipart body; empty for any other
    std::string terminal = {}; // the X-Terminal-Id header that the application's live requests carry
    std::string clientAddress = {}; // the address the request came from
    // A staff member let in by a grant that opens the route only in part (StaffGrant::inPart).
    bool partly = false;
    // Runs a write's changes in the commit the writes share and answers their answer, which
    // the handler then gives. Only a route that commits in part (Route::Commit::Part) calls
    // it, after its slow work; the others run inside that commit already.
    std::function<Answer(const std::function<Answer()>& write)> commit = {};

    // The named part of the path; the route's pattern must name it.
    [[nodiscard]] const std::string& parameter(std::string_view name) const;
    // The caller of a route that needs a token.
    [[nodiscard]] const Session& caller() const;
};

} // namespace shop_backend
