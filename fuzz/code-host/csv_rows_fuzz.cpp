// Arbitrary bytes as CSV fields and as rows of values of every kind: a field is unchanged or
// quoted with its quotes doubled, a row is one line ending in CR LF outside quotes, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "code-host/serve/sql/csv_rows.hpp"

namespace {

ipc::SqlValue value_of(std::uint8_t tag, std::string_view bytes) {
  using V = ipc::SqlValue;
  std::int64_t number = 0;
  for (char c : bytes.substr(0, 8)) number = (number << 8) | static_cast<std::uint8_t>(c);
  switch (tag % 10) {
  case 0: return V{V::Null{}};
  case 1: return V{V::Integer{number}};
  case 2:
  case 3:
  case 4: return V{V::Text{static_cast<std::uint8_t>(tag % 10), std::string(bytes)}};
  case 5: return V{V::Binary{std::vector<std::uint8_t>(bytes.begin(), bytes.end())}};
  case 6: return V{V::Date{number}};
  case 7: return V{V::Time{number}};
  case 8: return V{V::Timestamp{number, static_cast<std::uint32_t>(number)}};
  default: return V{V::Boolean{(number & 1) != 0}};
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string field = codehost::sql::csv_field(text);
  if (field != text) {
    // Quoted: the quotes around, each inner quote doubled.
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') __builtin_trap();
    std::string inner;
    const std::string_view body(field.data() + 1, field.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
      inner.push_back(body[i]);
      if (body[i] == '"') {
        if (i + 1 >= body.size() || body[i + 1] != '"') __builtin_trap();
        ++i;
      }
    }
    if (inner != text) __builtin_trap();
  }

  // Values cut out of the input: a tag byte, a length byte, then that many bytes.
  ipc::SqlRow row;
  std::string_view rest = text;
  while (rest.size() >= 2 && row.size() < 64) {
    const auto tag = static_cast<std::uint8_t>(rest[0]);
    const std::size_t n = std::min<std::size_t>(static_cast<std::uint8_t>(rest[1]), rest.size() - 2);
    row.push_back(value_of(tag, rest.substr(2, n)));
    rest.remove_prefix(2 + n);
  }
  std::string written;
  codehost::sql::RowWriter writer(
      [&](std::string_view bytes) -> std::expected<void, support::IoError> {
        written += bytes;
        return {};
      },
      {codehost::sql::TimestampRule{true, static_cast<std::uint16_t>(size % 13)}});
  if (!codehost::sql::write_csv_row(writer, row) || !writer.flush()) __builtin_trap();
  if (written.size() < 2 || written.substr(written.size() - 2) != "\r\n") __builtin_trap();
  return 0;
}
