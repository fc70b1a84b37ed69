/*
 * Refuses settings that turn verification off, then loads the extra trusted certificates.
 */
#include "code-host/serve/session/tls_settings_check.hpp"

#include "lumo-net/ca_file.hpp"

namespace codehost {

std::expected<std::vector<std::vector<std::uint8_t>>, rpc::RpcError> check_tls_settings(const TlsParams& tls) {
  // The optional equals false only when false was given; unset and true both go on.
  if (tls.verify == false) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, std::string(kVerifyFalseText), {}});
  auto certificates = net::read_ca_file(tls.ca_file);
  if (!certificates) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, std::move(certificates.error()), {}});
  return std::move(*certificates);
}

} // namespace codehost
