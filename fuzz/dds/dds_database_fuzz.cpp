// Arbitrary text as physical-file and logical-file source, with a resolver that knows two
// files: nothing may crash or hang, every key and select/omit condition names a field of its
// format, and every message names a record of the source.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "dds/compile/logical_file.hpp"
#include "dds/compile/physical_file.hpp"
#include "dds/names/parse_name.hpp"
#include "dds/source/read_source_lines.hpp"
#include "dds/source/text_records.hpp"

namespace {

// Calls abort rather than assert, so a broken rule still stops the run when NDEBUG is defined.
void check(bool ok) {
  if (!ok) std::abort();
}

// LIB/CUST and LIB/ORD, compiled from their sources once.
class TwoFiles final : public dds::FileResolver {
public:
  // The member initialisers of lib_ and files_ have run before this body, so add can already pass
  // this object as the resolver. CUST is in files_ by the time ORD is compiled.
  TwoFiles() {
    add("CUST",
        "     A          R CUSTREC\n     A            CUSTNO         5S\n     A            NAME          20A\n"
        "     A            AMT            5P 2\n     A          K CUSTNO\n");
    add("ORD",
        "     A          R ORDREC\n     A            ORDNO          7S\n     A            CUSTNO         5S\n"
        "     A            QTY            3S\n");
  }
  dds::Resolved resolve(const dds::LibraryQualifier& library, const dds::DdsName& file) const override {
    // Only a library given by name can be refused here. Any other kind of qualifier goes on to the
    // search by file name alone.
    if (const auto* named = std::get_if<dds::DdsName>(&library); named && *named != lib_) return dds::NoSuchFile{};
    for (const auto& [name, described] : files_)
      if (name == file) return described;
    // Gives the compilers a resolver failure to handle, as distinct from a missing file. With
    // another named library, such as OTHER/BROKEN, the answer is still NoSuchFile.
    if (dds::name_text(file) == "BROKEN") return dds::ResolverError{"broken"};
    return dds::NoSuchFile{};
  }

private:
  void add(std::string_view name, std::string_view source) {
    dds::Messages messages;
    auto records = dds::text_to_records(source, messages);
    auto compiled = dds::compile_physical_file(records, *this, messages);
    // A built-in source that does not compile aborts on the first input, before any fuzzed text is
    // tried.
    check(compiled.file.has_value());
    files_.emplace_back(*dds::parse_name(name), std::make_shared<const dds::DdsFile>(std::move(*compiled.file)));
  }
  dds::DdsName lib_ = *dds::parse_name("LIB");
  std::vector<std::pair<dds::DdsName, std::shared_ptr<const dds::DdsFile>>> files_;
};

void check_file(const dds::DdsFile& file) {
  for (const auto& format : file.record_formats()) {
    // The bound is tested first, so a bad index aborts instead of reading past the fields. With
    // three fields, key.field may be 0 to 2, and the field there must bear the key's name.
    for (const auto& key : format.keys) check(key.field < format.fields.size() && format.fields[key.field].name == key.name);
    // A select/omit condition tests a field of its format, whichever name its line gave.
    for (const auto& spec : format.select_omits)
      for (const auto& condition : spec.conditions)
        check(std::any_of(format.fields.begin(), format.fields.end(),
                          [&](const dds::FieldDef& f) { return f.name == condition.field; }));
    // When sources is filled, it has one entry per field.
    check(format.sources.empty() || format.sources.size() == format.fields.size());
  }
}

// A message without a record passes. With 3 records, a message may name 0, 1 or 2.
void check_messages(const dds::Messages& messages, std::size_t records) {
  for (const auto& m : messages) check(!m.record || *m.record < records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and kept for later ones, so the two sources are not compiled again for
  // each input.
  static const TwoFiles resolver;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    dds::Messages messages;
    auto records = dds::text_to_records(text, messages);
    auto compiled = dds::compile_physical_file(records, resolver, messages);
    if (compiled.file) check_file(*compiled.file);
    check_messages(messages, records.size());
  }
  {
    dds::Messages messages;
    auto records = dds::text_to_records(text, messages);
    auto lines = dds::read_source_lines(records, messages);
    auto file = dds::compile_logical_file(lines, resolver, messages);
    // A source that gives no file is normal for arbitrary text; its messages are still checked.
    if (file) check_file(*file);
    check_messages(messages, records.size());
  }
  return 0;
}
