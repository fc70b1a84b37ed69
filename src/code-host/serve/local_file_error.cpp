/*
 * Joins a local path and the system's error text into one RPC error.
 */
#include "code-host/serve/local_file_error.hpp"

#include <string>

namespace codehost {

rpc::RpcError local_file_error(std::string_view path, support::IoError error) {
  return rpc::RpcError{kLocalFileError, std::string(path) + ": " + error.text, {}};
}

} // namespace codehost
