// A resolver for tests only: a table of files by library and name, and scripted answers. A
// named library matches exactly; *LIBL and *CURLIB match any library by the file's name.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <initializer_list>
#include <stdexcept>

#include "dds/compile/physical_file.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds_fixture.hpp"

namespace dds::fixture {

class FixtureResolver final : public FileResolver {
public:
  FixtureResolver& add(DdsName library, DdsName file, DdsFile described) {
    entries_.push_back({library, file, std::make_shared<const DdsFile>(std::move(described))});
    return *this;
  }
  // A file compiled from its physical-file source with this resolver, so it may refer to the
  // files added before it (and, added in that order, no cycle can arise).
  FixtureResolver& add_source(DdsName library, DdsName file, std::initializer_list<std::string> lines) {
    Messages messages;
    auto records = text_to_records(join_lines(lines), messages);
    auto compiled = compile_physical_file(records, *this, messages);
    if (!compiled.file) throw std::invalid_argument("fixture source does not compile");
    return add(library, file, std::move(*compiled.file));
  }

  // Every file of that name answers with the error text.
  FixtureResolver& fail(DdsName file, std::string text) {
    errors_.emplace_back(file, std::move(text));
    return *this;
  }

  Resolved resolve(const LibraryQualifier& library, const DdsName& file) const override {
    for (const auto& [name, text] : errors_)
      if (name == file) return ResolverError{text};
    for (const auto& e : entries_) {
      if (e.file != file) continue;
      const auto* named = std::get_if<DdsName>(&library);
      if (!named || *named == e.library) return e.described;
    }
    return NoSuchFile{};
  }

private:
  struct Entry {
    DdsName library;
    DdsName file;
    std::shared_ptr<const DdsFile> described;
  };
  std::vector<Entry> entries_;
  std::vector<std::pair<DdsName, std::string>> errors_;
};

} // namespace dds::fixture
