// A program module under debug and the source the editor shows for it: a local file the editor
// named, or a statement-number source that exists only in the adapter. The session's modules are
// kept in the order they were registered, so that a source shared by two modules always goes to
// the same one.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dap/launch/program_name.hpp"
#include "support/json.hpp"

namespace dap {

// The DAP `source` of a module's frames.
struct SourceRecord {
  std::string name;
  std::string path;
  std::optional<std::string> origin;
  std::optional<std::string> presentation_hint;
  friend bool operator==(const SourceRecord&, const SourceRecord&) = default;
};

struct DebugModule {
  std::string library;
  std::string program;
  std::string module; // trimmed
  SourceRecord source;
  bool without_source_view = false; // `source` is the statement-number source
  friend bool operator==(const DebugModule&, const DebugModule&) = default;
};

// The scheme of statement-number sources.
inline constexpr std::string_view kStatementScheme = "orvexdbg";

// "LIB/PGM/MOD" of the trimmed parts, in ASCII upper case.
std::string module_key(const ProgramName& program, std::string_view module);

// The module shown by the host's statement numbers: "MOD (statements)" at orvexdbg:/LIB/PGM/MOD
// (each part trimmed, its case kept).
SourceRecord statement_source(const ProgramName& program, std::string_view module);

DebugModule clone_module(const DebugModule& module);

// The source as the DAP `source` object.
json::Value source_json(const SourceRecord& source);

// The session's modules by key, in registration order.
class ModuleTable {
public:
  const DebugModule* find(const std::string& key) const;
  // Stores the module under the key: a new key goes last, a known one keeps its place.
  void put(const std::string& key, DebugModule module);
  const std::vector<DebugModule>& in_order() const { return modules_; }
  std::size_t size() const { return modules_.size(); }

private:
  std::map<std::string, std::size_t> index_;
  std::vector<DebugModule> modules_;
};

} // namespace dap
