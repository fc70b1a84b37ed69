// The plain records a language front end fills for the language server: where a source lies, what
// an include statement asks for, the declared and used names, the include statements and the
// messages of one analysis. Standard library only, so a front end can build on this header
// without depending on the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace lsp {

// Where a source lies: a library member, a path in the integrated file system, or nowhere.
struct At {
  struct Member {
    std::string library;
    std::string file;
    std::string member;
    bool operator==(const Member&) const = default;
  };
  struct Path {
    std::string path;
    bool operator==(const Path&) const = default;
  };
  struct None {
    bool operator==(const None&) const = default;
  };

  std::variant<None, Member, Path> place;

  At() = default;
  At(None) {}
  At(Member m) : place(std::move(m)) {}
  At(Path p) : place(std::move(p)) {}

  static At member(std::string library, std::string file, std::string member) {
    return At(Member{std::move(library), std::move(file), std::move(member)});
  }
  static At path(std::string path) { return At(Path{std::move(path)}); }

  const Member* if_member() const { return std::get_if<Member>(&place); }
  const Path* if_path() const { return std::get_if<Path>(&place); }
  bool is_none() const { return std::holds_alternative<None>(place); }

  // Same form and byte-equal texts.
  bool operator==(const At&) const = default;
};

// What a front end asks for at one include statement. Texts are as written in the source.
struct IncludeRequest {
  std::string library;
  std::string file;
  std::string member;
  std::optional<std::string> path;
  bool operator==(const IncludeRequest&) const = default;
};

// A place in one source's text: byte offsets (end just after the last byte) and 1-based lines and
// character columns (end column just after the last character). Readers never trust the order of
// the offsets: a span whose end is not above its start matches no position.
struct Span {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint32_t start_line = 0;
  std::uint32_t start_column = 0;
  std::uint32_t end_line = 0;
  std::uint32_t end_column = 0;
  bool operator==(const Span&) const = default;
};

// One analysed text. Source 0 is the document itself; every further one is an included member or
// path, with the URI under which the editor supplied it (copied from the include resolver's answer).
struct Source {
  std::string text;
  At at;
  std::optional<std::string> uri;
  bool operator==(const Source&) const = default;
};

// The kinds of declared names; the values are fixed (they index the kind tables of every feature).
enum class NameKind : std::uint8_t {
  File = 0,
  RecordFormat = 1,
  Field = 2,
  Variable = 3,
  Constant = 4,
  DataStructure = 5,
  Subfield = 6,
  Procedure = 7,
  Prototype = 8,
  Parameter = 9,
  Subroutine = 10,
  Label = 11,
  List = 12,
  Table = 13,
  Index = 14,
  Schema = 15,
  Routine = 16,
  Cursor = 17,
  Command = 18,
  Keyword = 19,
};

// The kinds of a language's fixed completion words.
enum class WordKind : std::uint8_t {
  Keyword = 0,
  BuiltInFunction = 1,
  Command = 2,
  Directive = 3,
  SpecialRegister = 4,
};

// One declared name.
struct Symbol {
  std::string name;                     // as the front end stores it
  std::string detail;                   // the declaration text; may be empty
  std::optional<std::string> container; // the enclosing declaration's name
  std::uint32_t source = 0;             // index into the sources
  Span span;                            // of the name at the declaration
  NameKind kind = NameKind::Variable;
  // The symbol the outline places this one under, when the front end knows it (index into the
  // symbols); otherwise the container's name decides.
  std::optional<std::uint32_t> parent;
  // All that the declaration covers when the outline should show more than its name and its
  // children (a procedure from its first line to its last).
  std::optional<Span> extent;
  bool operator==(const Symbol&) const = default;
};

// One use of a name.
struct Reference {
  std::optional<std::uint32_t> target; // index into the symbols; absent when unresolved
  std::string name;
  std::uint32_t source = 0;
  Span span;
  NameKind kind = NameKind::Variable;
  bool operator==(const Reference&) const = default;
};

// One statement that brings in another source.
struct IncludeStatement {
  std::optional<std::uint32_t> included; // index of the included source, when it was resolved
  std::string directive;                 // the kind of statement, as the front end words it
  IncludeRequest request;                // what the statement asks for (for display)
  std::uint32_t source = 0;              // the source that holds the statement
  Span span;                             // its start line is the statement's line
  bool operator==(const IncludeStatement&) const = default;
};

// One message of an analysis, counted in the lines and columns of the source that `at` names
// (none: the document itself).
struct AnalysisMessage {
  At at;
  std::uint32_t line = 0;       // 1-based; 0 reads as 1
  std::uint16_t column = 0;     // 1-based characters; 0: whole lines
  std::uint32_t end_line = 0;   // 0: same as line
  std::uint16_t end_column = 0; // inclusive; 0: none
  std::uint8_t severity = 0;    // the host's severity, 00 to 99
  std::string id;
  std::string text;
  std::string help;
  bool operator==(const AnalysisMessage&) const = default;
};

} // namespace lsp
