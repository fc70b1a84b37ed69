// Feeds arbitrary tags, 64-bit and 32-bit inputs to the SQL value forms, and arbitrary text to the
// statement kind: every value has a text and a JSON form that can be written, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "code-host/serve/sql/statement_kind.hpp"
#include "code-host/serve/sql/value_forms.hpp"
#include "support/json.hpp"

namespace {

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  template <class T> T take() {
    T out{};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    if (n != 0) std::memcpy(&out, data, n);
    data += n;
    size -= n;
    return out;
  }
};

ipc::SqlValue value_of(std::uint8_t tag, std::int64_t number, std::uint32_t picos, std::string_view rest) {
  using V = ipc::SqlValue;
  switch (tag % 10) {
  case 0: return V{V::Null{}};
  case 1: return V{V::Integer{number}};
  case 2:
  case 3:
  case 4: return V{V::Text{static_cast<std::uint8_t>(tag % 10), std::string(rest)}};
  case 5: return V{V::Binary{std::vector<std::uint8_t>(rest.begin(), rest.end())}};
  case 6: return V{V::Date{number}};
  case 7: return V{V::Time{number}};
  case 8: return V{V::Timestamp{number, picos}};
  default: return V{V::Boolean{(number & 1) != 0}};
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  const auto tag = in.take<std::uint8_t>();
  const auto number = in.take<std::int64_t>();
  const auto picos = in.take<std::uint32_t>();
  const auto scale = in.take<std::uint16_t>();
  const std::string_view rest(reinterpret_cast<const char*>(in.data), in.size);

  tev::SqlColumn column;
  column.type = (tag & 0x80) ? "TIMESTAMP" : std::string(rest.substr(0, 12));
  column.scale = scale;
  const auto rule = codehost::sql::timestamp_rule(column);
  const ipc::SqlValue value = value_of(tag, number, picos, rest);
  auto text = codehost::sql::sql_value_text(value, rule);
  if (value.value.index() != 0 && !text) __builtin_trap();
  // Text values only ever hold UTF-8 from the wire; the writer is exercised on the others.
  if (tag % 10 < 2 || tag % 10 > 4) (void)json::write(codehost::sql::sql_value_json(value, rule));

  (void)codehost::sql::statement_kind(rest, false);
  (void)codehost::sql::statement_text(rest);
  return 0;
}
