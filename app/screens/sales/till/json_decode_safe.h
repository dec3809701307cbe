#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A JSON object read from text; an empty object for anything else and for text that is
// not JSON at all, so a damaged stored value reads as nothing stored.
nlohmann::ordered_json jsonDecodeSafe(const QString& text);
