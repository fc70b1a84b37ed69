/*
 * Encodes and decodes compiler findings with their places, and reads a whole compile reply into
 * one outcome. The shared outcome reader handles the status, job and messages, and calls back into
 * the diagnostics codec for the rest of the payload. Decoding a place reports a bad tag through
 * the reader and still returns a value.
 */
#include "tev-client/work/compile_reply.hpp"

#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/protocol/server_message.hpp"

namespace ipc {

void Wire<tev::Where>::encode(Writer& w, const tev::Where& v) {
  // The variant's index is the tag, so reordering the alternatives of Where would change the wire
  // format. NoPlace writes its tag, 2, and nothing more.
  w.u8(static_cast<std::uint8_t>(v.index()));
  if (auto* m = std::get_if<tev::SourceMember>(&v)) {
    ipc::encode(w, m->file);
    w.text(m->member);
  } else if (auto* p = std::get_if<tev::SourcePath>(&v)) {
    w.text(p->path);
  }
}

tev::Where Wire<tev::Where>::decode(Reader& r) {
  std::uint8_t tag = r.u8();
  // After a failed read the tag means nothing; without this return it could be taken for a member
  // or reported as unknown, hiding the real cause.
  if (r.failed()) return tev::NoPlace{};
  switch (tag) {
  case 0: {
    tev::SourceMember m;
    m.file = ipc::decode<ObjectName>(r);
    m.member = r.text();
    return m;
  }
  case 1: return tev::SourcePath{r.text()};
  case 2: return tev::NoPlace{};
  default: r.fail_unknown_tag(tag, "Where"); return tev::NoPlace{};
  }
}

void Wire<tev::CompileDiagnostic>::encode(Writer& w, const tev::CompileDiagnostic& v) {
  ipc::encode(w, v.at);
  w.u32(v.line);
  w.u16(v.column);
  w.u32(v.end_line);
  w.u16(v.end_column);
  w.u8(v.severity);
  w.text(v.id);
  w.text(v.text);
  w.text(v.help);
}

tev::CompileDiagnostic Wire<tev::CompileDiagnostic>::decode(Reader& r) {
  tev::CompileDiagnostic v;
  v.at = ipc::decode<tev::Where>(r);
  v.line = r.u32();
  v.column = r.u16();
  v.end_line = r.u32();
  v.end_column = r.u16();
  v.severity = r.u8();
  v.id = r.text();
  v.text = r.text();
  v.help = r.text();
  return v;
}

} // namespace ipc

namespace tev {

std::expected<CompileOutcome, HostError> read_compile_reply(Frame&& reply) {
  // Filled by the lambda while the outcome is being read; it stays empty if the lambda is not
  // called.
  std::vector<CompileDiagnostic> diagnostics;
  // The list codec reserves room for at most 4,096 entries, whatever the count says.
  auto outcome = read_outcome_reply(std::move(reply),
                                    [&](ipc::Reader& r) { diagnostics = ipc::decode<std::vector<CompileDiagnostic>>(r); });
  // Findings already decoded are dropped here, so a caller gets a complete outcome or an error.
  if (!outcome) return std::unexpected(std::move(outcome.error()));
  return CompileOutcome{outcome->status, std::move(outcome->job), std::move(outcome->messages), std::move(diagnostics),
                        std::move(outcome->message)};
}

} // namespace tev
