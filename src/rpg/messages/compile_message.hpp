// One problem found in RPG source, as every stage of the front end reports it: appended to a list
// that the caller owns, never removed. Text and help are not part of it; they come from the
// QRPGLEMSG catalogue when the analysis turns the message into a diagnostic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

struct CompileMessage {
  std::vector<std::string> args; // the values of "&1", "&2" ..., in order
  std::string id;                // the catalogue identifier ("RNF0273")
  std::uint32_t line = 0;        // logical line number; 0 when none
  std::uint16_t column = 0;      // 1-based character column; 0 when none
  // The severity the raising stage gives, which may differ from the catalogue's; the diagnostic
  // carries this one.
  std::uint8_t severity = 0;
  bool operator==(const CompileMessage&) const = default;
};

} // namespace rpg
