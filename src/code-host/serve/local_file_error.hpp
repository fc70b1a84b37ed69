// How a failure of a file on the developer's machine reaches the editor.
#pragma once

#include <cstdint>
#include <string_view>

#include "host-rpc/rpc_error.hpp"
#include "support/io.hpp"

namespace codehost {

inline constexpr std::int64_t kLocalFileError = -32012;

// -32012, the local path as the editor gave it, ": " and the system's text (for an OS error its
// message and " (os error N)", as support::IoError::from_errno writes it); no data. For the
// failures to open, create, size, seek or flush a local file.
rpc::RpcError local_file_error(std::string_view path, support::IoError error);

} // namespace codehost
