// Path and transfer helpers of the integrated-file-system operations: the parent directory of a
// path, joining a directory and a name, where a symbolic link points, where a resumed upload
// continues, how many data bytes one WriteFile request may carry, and reading one chunk of a
// local file.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "support/io.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

// The directory that holds `path`: trailing "/" dropped, then everything before the last "/";
// "/" when no "/" is left or the last one is the first character. The result views `path` or a
// constant.
std::string_view parent_path(std::string_view path);

// The directory followed by the name, with one "/" between them unless the directory already
// ends in one; an empty directory gives "/name".
std::string join_path(std::string_view directory, std::string_view name);

// The path a symbolic link's target names: the target itself when it begins with "/", else the
// target joined to the directory that holds the link.
std::string link_target_path(std::string_view link_directory, std::string_view target);

// Where an upload of a local file of `local_size` bytes continues when the host already holds
// `host_size` bytes of it: the host size when it is not larger than the local one. A longer host
// file holds bytes that are not the local file's, so the upload starts again from 0 (replace).
std::uint64_t resume_offset(std::uint64_t host_size, std::uint64_t local_size);

// The most data bytes one WriteFile request of a text or an upload carries for a path of
// `path_size` bytes, so that its frame stays within the 1 MiB limit: 1,040,384 less the path's
// length, but never less than 4.
std::size_t write_chunk_capacity(std::size_t path_size);

// Appends at most `count` bytes read from `source` to `buffer` and gives how many were read
// (fewer only at the end of input). A read failure keeps the bytes read so far in the buffer and
// fails with ReadFailed.
std::expected<std::size_t, HostError> read_chunk(support::ByteSource& source, std::vector<std::uint8_t>& buffer,
                                                 std::size_t count);

} // namespace tev
