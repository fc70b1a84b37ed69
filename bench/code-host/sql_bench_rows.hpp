// The result rows the SQL benchmarks share: 10 columns of every value kind, one row per index,
// with every tenth note holding quotes (which the CSV writer must double).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ipc/sql_value.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace benchrows {

inline tev::SqlColumn column(std::string name, std::string type, std::uint16_t scale = 0) {
  tev::SqlColumn c;
  c.name = c.label = std::move(name);
  c.type = std::move(type);
  c.scale = scale;
  return c;
}

inline std::vector<tev::SqlColumn> columns() {
  return {column("ID", "BIGINT"),  column("NAME", "VARCHAR"),      column("CODE", "CHAR"),
          column("NOTE", "CLOB"),  column("DATA", "VARBINARY"),    column("DAY", "DATE"),
          column("AT", "TIME"),    column("STAMP", "TIMESTAMP", 6), column("OK", "BOOLEAN"),
          column("GONE", "INTEGER")};
}

inline std::vector<ipc::SqlRow> rows(std::size_t count) {
  using V = ipc::SqlValue;
  std::vector<ipc::SqlRow> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::int64_t>(i);
    out.push_back({V{V::Integer{n * 7919}}, V{V::Text{2, "customer " + std::to_string(i)}}, V{V::Text{3, "A1  "}},
                   V{V::Text{4, i % 10 ? "a note, of some length" : "a \"quoted\" note"}},
                   V{V::Binary{{0x00, 0xFF, static_cast<std::uint8_t>(i), 0x10}}}, V{V::Date{n * 86'400'000}},
                   V{V::Time{(n * 1000) % 86'400'000}}, V{V::Timestamp{1'700'000'000'000 + n, 456'000'000}},
                   V{V::Boolean{(i & 1) != 0}}, V{V::Null{}}});
  }
  return out;
}

} // namespace benchrows
