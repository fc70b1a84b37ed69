// The initialize handshake: wait for "initialize", answer it with the capabilities, then require
// "initialized". The editor's initialize params are never read.
#pragma once

#include <expected>
#include <string>

#include "lsp-common/transport.hpp"
#include "support/json.hpp"

namespace lsp {

// The error text ("disconnected channel", "expected initialize request, got ...", ...).
std::expected<void, std::string> run_handshake(Transport& transport, const json::Value& initialize_result);

} // namespace lsp
