// ifs.readText and ifs.writeText: a host stream file as a UTF-8 text document. Every host
// request is a pass of its own through the session steps, and replies are awaited with the
// session let go, so other threads may use the session between two requests of one call.
#include <algorithm>

#include "code-host/serve/ifs/ifs_json.hpp"
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/ifs/text_chunks.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_use.hpp"
#include "support/secret_bytes.hpp"
#include "support/utf8.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

// The CCSID of UTF-8: how readText asks for the data and how writeText names its data.
constexpr std::uint16_t kUtf8Ccsid = 1208;
// The most data one readText takes from the host in all: any conversion to UTF-8 fits in four
// times the limit, and a host that keeps sending more must not grow memory without end.
constexpr std::uint64_t kMostTextData = 4 * kTextLimit;
// The mode byte of every WriteFile request of a text after the first: go on after this run's data.
constexpr std::uint8_t kContinueMode = 3;

rpc::RpcError too_large(const std::string& path, std::uint64_t size) {
  return rpc::RpcError{kTextTooLarge,
                       path + " is " + std::to_string(size) + " bytes; a text document is at most " +
                           std::to_string(kTextLimit) + " bytes",
                       json::Value::object({{"size", static_cast<unsigned long long>(size)},
                                            {"limit", static_cast<unsigned long long>(kTextLimit)}})};
}

rpc::RpcError read_fault(std::string text) { return host_error_to_rpc(tev::HostError::Message{std::move(text)}); }

struct FileBytes {
  support::SecretBytes data;
  std::uint64_t total = 0; // the size the last reply reported
};

// Reads the whole file in requests of 1 MiB, each reply checked against the limits.
std::expected<FileBytes, rpc::RpcError> read_file_bytes(ServeState& state, const PathParams& p, std::uint64_t size) {
  FileBytes file;
  file.data.reserve(static_cast<std::size_t>(size));
  std::uint64_t offset = 0;
  for (;;) {
    auto chunk = read_file_chunk(state, p.name, tev::ReadFileRequest{p.path, offset, kReadChunk, kUtf8Ccsid});
    if (!chunk) return std::unexpected(std::move(chunk.error()));
    if (chunk->total > kTextLimit) return std::unexpected(too_large(p.path, chunk->total));
    if (chunk->data.size() > kMostTextData - file.data.size())
      return std::unexpected(read_fault("ReadFile of " + p.path + " returned more than " + std::to_string(kMostTextData) + " bytes"));
    file.data.append(chunk->data.bytes());
    // The chunk's own buffer wipes itself as it goes, at the end of this round.
    if (chunk->next <= offset && chunk->next < chunk->total)
      return std::unexpected(read_fault("ReadFile of " + p.path + " made no progress at offset " + std::to_string(offset)));
    offset = chunk->next;
    file.total = chunk->total;
    if (chunk->next >= chunk->total) return file;
  }
}

rpc::RpcError changed_on_system(const std::optional<std::string>& current) {
  return rpc::RpcError{kChangedOnSystem, "changed on the system",
                       json::Value::object({{"change", current ? json::Value(*current) : json::Value()}})};
}

// The change token of the file a path names, following one link; nothing when there is no file.
std::expected<std::optional<std::string>, rpc::RpcError> current_change(ServeState& state, const WriteTextParams& p) {
  return with_session(state, p.name, kIfsVersion, [&](Backend& backend) -> HostResult<std::optional<std::string>> {
    auto info = backend.ifs().get_info_following_link(p.path);
    if (info) return change_token_text(info->change);
    if (is_not_found(info.error())) return std::nullopt;
    return std::unexpected(std::move(info.error()));
  });
}

// One WriteFile request in one pass, and its reply awaited after the pass: the file's size.
std::expected<std::uint64_t, rpc::RpcError> write_chunk(ServeState& state, const std::string& name,
                                                        tev::WriteFileRequest& request) {
  auto pending = with_session(state, name, kIfsVersion, [&](Backend& backend) { return backend.ifs().send_write_file(request); });
  // The request's copy of the text goes as soon as it has been sent (or refused).
  support::wipe(request.data.data(), request.data.size());
  if (!pending) return std::unexpected(std::move(pending.error()));
  auto reply = await_host_reply(*pending, kTransferSlice);
  if (!reply) return std::unexpected(host_error_to_rpc(reply.error()));
  auto size = tev::read_reply<std::uint64_t>(std::move(*reply));
  if (!size) return std::unexpected(host_error_to_rpc(size.error()));
  return *size;
}

// Writes the whole text: the first request with the given mode, the others continuing after it,
// none ending inside a character. An empty text still sends one request. The size the last
// reply reported.
std::expected<std::uint64_t, rpc::RpcError> write_text_chunks(ServeState& state, const WriteTextParams& p) {
  const std::string_view text = p.text;
  const std::size_t capacity = tev::write_chunk_capacity(p.path.size());
  tev::WriteFileRequest request{p.path, static_cast<std::uint8_t>(p.mode), 0, p.ccsid.value_or(0), {}, kUtf8Ccsid};
  request.data.reserve(std::min(capacity, text.size())); // one buffer, never reallocated unwiped
  std::uint64_t size = 0;
  std::size_t start = 0;
  bool first = true;
  for (;;) {
    std::string_view window = text.substr(start, capacity);
    const bool used_up = window.size() < capacity;
    if (window.empty() && !first) return size;
    const std::size_t n = text_chunk_length(window, used_up);
    request.data.assign(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(n));
    if (!first) request.mode = kContinueMode;
    auto written = write_chunk(state, p.name, request);
    if (!written) return std::unexpected(std::move(written.error()));
    size = *written;
    first = false;
    start += n;
    if (n == window.size() && used_up) return size;
  }
}

} // namespace

rpc::HandlerResult ifs_read_text(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_path_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  // The entry of the file itself, or of a link's target: its size, CCSID and change token.
  auto info = with_session(state, p->name, kIfsVersion,
                           [&](Backend& backend) { return backend.ifs().get_info_following_link(p->path); });
  if (!info) return std::unexpected(std::move(info.error()));
  if (info->entry.size > kTextLimit) return std::unexpected(too_large(p->path, info->entry.size));
  // Read through the path as given, not the link's target.
  auto file = read_file_bytes(state, *p, info->entry.size);
  if (!file) return std::unexpected(std::move(file.error()));
  return json::Value::object({
      {"text", support::utf8_lossy(file->data.view())},
      {"ccsid", static_cast<unsigned>(info->entry.ccsid)},
      {"size", static_cast<unsigned long long>(file->total)},
      {"change", change_token_text(info->change)},
  });
}

rpc::HandlerResult ifs_write_text(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_write_text_params);
  if (!p) return std::unexpected(std::move(p.error()));
  if (p->path.empty()) return std::unexpected(path_is_empty());
  if (p->mode == WriteMode::Resume)
    return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "mode resume is for ifs.upload; text is written whole", {}});
  if (p->expect) {
    auto current = current_change(state, *p);
    if (!current) return std::unexpected(std::move(current.error()));
    if (!*current || **current != *p->expect) return std::unexpected(changed_on_system(*current));
  }
  // A failure after the first request leaves the file as far as it was written; the editor
  // still holds the whole text and can write again.
  auto size = write_text_chunks(state, *p);
  if (!size) return std::unexpected(std::move(size.error()));
  auto after = with_session(state, p->name, kIfsVersion,
                            [&](Backend& backend) { return backend.ifs().get_info_following_link(p->path); });
  if (!after) return std::unexpected(std::move(after.error()));
  return json::Value::object({{"size", static_cast<unsigned long long>(*size)}, {"change", change_token_text(after->change)}});
}

} // namespace codehost
