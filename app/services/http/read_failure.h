#pragma once

#include <optional>

#include "services/http/api_result.h"

// Why a read through ApiService::get brought nothing to show: the backend out of reach,
// or reached and failing. Screens word the two apart, so that staff know whether to look
// at their network or to wait for the shop's server.
enum class ReadFailure { NoNetwork, ServerFailed };

// Nothing when the read brought data (live or kept from an earlier answer) or failed with
// an error of its own (a 404).
std::optional<ReadFailure> readFailureOf(const ApiResult& result);
// The translation key of the sentence a screen shows for it.
const char* readFailureKey(ReadFailure failure);
