/*
 * Reads a source's place and the editor's fetched source from JSON, and writes places and analysis
 * messages as JSON. read_at is the entry for places: it hands an object to read_at_object and an
 * array to read_at_array, and both learn the form from read_kind before they read the texts that
 * belong to it. The first fault found ends a read and comes back as the error value, so no
 * half-filled record reaches a caller.
 */
#include "lsp-common/records_json.hpp"

#include <array>

#include "support/json_decode.hpp"

namespace lsp {

namespace {

constexpr std::string_view kAtExpected = "internally tagged enum At";

enum class AtKind { Member, Path, None };

// The match is exact and case-sensitive, so "Member" is an unknown variant, while a value that is
// no string is a type error.
Read<AtKind> read_kind(const json::Value& value) {
  const auto* word = value.if_string();
  if (!word) return std::unexpected(lsp::invalid_type(value, "variant identifier"));
  if (*word == "member") return AtKind::Member;
  if (*word == "path") return AtKind::Path;
  if (*word == "none") return AtKind::None;
  // Serves only the error text, so it has to be kept in step with the comparisons above.
  static constexpr std::string_view kKinds[] = {"member", "path", "none"};
  return std::unexpected(ReadError{json::unknown_variant(*word, kKinds).message});
}

// Looks only at the members its kind calls for; others, such as "path" beside kind "member", are
// ignored. Repeated names are left to read_at.
Read<At> read_at_object(const json::Value& value) {
  const json::Value* kind_value = value.find("kind");
  if (!kind_value) return std::unexpected(lsp::missing_field("kind"));
  auto kind = read_kind(*kind_value);
  if (!kind) return std::unexpected(kind.error());
  auto text = [&](std::string_view name) -> Read<std::string> {
    const json::Value* v = value.find(name);
    if (!v) return std::unexpected(lsp::missing_field(name));
    return lsp::read_string(*v);
  };
  switch (*kind) {
  case AtKind::Member: {
    At::Member m;
    for (auto [name, out] : std::array<std::pair<std::string_view, std::string*>, 3>{{{"library", &m.library}, {"file", &m.file}, {"member", &m.member}}}) {
      auto r = text(name);
      if (!r) return std::unexpected(r.error());
      *out = std::move(*r);
    }
    return At(std::move(m));
  }
  case AtKind::Path: {
    auto r = text("path");
    if (!r) return std::unexpected(r.error());
    return At::path(std::move(*r));
  }
  case AtKind::None: return At();
  }
  return At();
}

Read<At> read_at_array(const json::Array& items) {
  // Has to come first: the size() - 1 below is unsigned and would wrap on an empty array.
  if (items.empty()) return std::unexpected(lsp::missing_field("kind"));
  auto kind = read_kind(items[0]);
  if (!kind) return std::unexpected(kind.error());
  std::size_t fields = *kind == AtKind::Member ? 3 : *kind == AtKind::Path ? 1 : 0;
  std::string_view variant = *kind == AtKind::Member ? "struct variant At::Member with 3 elements" : "struct variant At::Path with 1 element";
  // Too few elements are counted without the kind, too many with it: ["member", "L", "F"] reports
  // length 2 where 3 are needed, but ["path", "a", "b"] reports length 3 where 2 are. For none,
  // fields is 0, so this test cannot hold and the path wording is not used for it.
  if (items.size() - 1 < fields) return std::unexpected(lsp::invalid_length(items.size() - 1, variant));
  if (items.size() - 1 > fields)
    return std::unexpected(lsp::invalid_length(items.size(), std::to_string(fields + 1) + " elements in sequence"));
  std::array<std::string, 3> texts;
  for (std::size_t k = 0; k < fields; ++k) {
    auto r = lsp::read_string(items[k + 1]);
    if (!r) return std::unexpected(r.error());
    texts[k] = std::move(*r);
  }
  switch (*kind) {
  case AtKind::Member: return At::member(std::move(texts[0]), std::move(texts[1]), std::move(texts[2]));
  case AtKind::Path: return At::path(std::move(texts[0]));
  case AtKind::None: return At();
  }
  return At();
}

} // namespace

Read<At> read_at(const json::Value& value) {
  if (value.is_object()) {
    // Two "kind" members would leave the form ambiguous.
    if (value.count("kind") > 1) return std::unexpected(lsp::duplicate_field("kind"));
    auto at = read_at_object(value);
    if (at) {
      // Runs only after a successful read, so a missing or mistyped field is reported before a
      // repeated one. Only names of the form just read count: "path" given twice in a member
      // object passes.
      for (std::string_view name : {"library", "file", "member", "path"}) {
        bool belongs = (at->if_member() && name != "path") || (at->if_path() && name == "path");
        if (belongs && value.count(name) > 1) return std::unexpected(lsp::duplicate_field(name));
      }
    }
    return at;
  }
  if (const auto* items = value.if_array()) return read_at_array(*items);
  return std::unexpected(lsp::invalid_type(value, kAtExpected));
}

json::Value write_at(const At& at) {
  if (const auto* m = at.if_member())
    return json::Value::object({{"kind", "member"}, {"library", m->library}, {"file", m->file}, {"member", m->member}});
  if (const auto* p = at.if_path()) return json::Value::object({{"kind", "path"}, {"path", p->path}});
  return json::Value::object({{"kind", "none"}});
}

// The nested place may take either of its forms, since read_at itself reads the "at" field.
Read<Fetched> read_fetched(const json::Value& value) {
  Fetched fetched;
  std::array fields{field("uri", fetched.uri, read_string), field("at", fetched.at, read_at),
                    field("text", fetched.text, read_string)};
  if (auto fault = read_record(value, RecordShape{"Fetched", ArrayForm::Exact}, fields)) return std::unexpected(*fault);
  return fetched;
}

// Positions go out as stored: an end_line of 0 stays 0 and is not replaced by line, so the
// receiver must know what zero means in the record.
json::Value write_analysis_message(const AnalysisMessage& m) {
  return json::Value::object({{"at", write_at(m.at)},
                              {"line", m.line},
                              {"column", static_cast<unsigned>(m.column)},
                              {"endLine", m.end_line},
                              {"endColumn", static_cast<unsigned>(m.end_column)},
                              {"severity", static_cast<unsigned>(m.severity)},
                              {"id", m.id},
                              {"text", m.text},
                              {"help", m.help}});
}

} // namespace lsp
