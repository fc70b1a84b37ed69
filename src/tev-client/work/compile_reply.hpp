// What a compile gave: the reply's status, the job that compiled, the host's messages and the
// compiler's findings, each at its place (a source member, a stream file, or none).
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ipc/identity.hpp"
#include "ipc/wire.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

// Where a finding is. On the wire one tag byte: 0 member (library, file, member), 1 path, 2 none.
struct SourceMember {
  ipc::ObjectName file; // library and file
  std::string member;
  friend bool operator==(const SourceMember&, const SourceMember&) = default;
};
struct SourcePath {
  std::string path;
  friend bool operator==(const SourcePath&, const SourcePath&) = default;
};
struct NoPlace {
  friend bool operator==(const NoPlace&, const NoPlace&) = default;
};
using Where = std::variant<SourceMember, SourcePath, NoPlace>;

// One finding of the compiler. Fields in wire order; positions as the host numbers them.
struct CompileDiagnostic {
  Where at = NoPlace{};
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  std::uint32_t end_line = 0;
  std::uint16_t end_column = 0;
  std::uint8_t severity = 0;
  std::string id;
  std::string text;
  std::string help;
  friend bool operator==(const CompileDiagnostic&, const CompileDiagnostic&) = default;
};

struct CompileOutcome {
  Status status = Status::Ok;
  std::optional<ipc::JobId> job;                // absent when the payload is empty
  std::vector<ServerMessage> messages;          // in payload order
  std::vector<CompileDiagnostic> diagnostics;   // in payload order
  std::optional<ServerMessage> message;         // the reply's own server message
  friend bool operator==(const CompileOutcome&, const CompileOutcome&) = default;
};

// Reads the reply to Compile. The statuses that command_outcome reads as outcomes are outcomes
// here too: an empty payload, or a JobId, a list of ServerMessage and a list of diagnostics with
// nothing after them (else Message with the codec's text, "unknown tag 3 for Where" or "<n>
// byte(s) after the message"). Any other status is the error of failed_reply_error. The payload
// is wiped in every case.
std::expected<CompileOutcome, HostError> read_compile_reply(Frame&& reply);

} // namespace tev

template <> struct ipc::Wire<tev::Where> {
  static void encode(Writer& w, const tev::Where& v);
  static tev::Where decode(Reader& r);
};
template <> struct ipc::Wire<tev::CompileDiagnostic> {
  static void encode(Writer& w, const tev::CompileDiagnostic& v);
  static tev::CompileDiagnostic decode(Reader& r);
};
