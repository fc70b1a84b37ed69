// Where completion asks the editor for member names: the cursor still in the operand of a /COPY or
// /INCLUDE directive, which names a source file (optionally its library) and, after the comma,
// the start of a member name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lsp-common/position.hpp"

namespace lsprpgle {

struct MemberContext {
  std::string library; // upper case; "*LIBL" when the operand names none
  std::string file;    // upper case; "QRPGLESRC" when the operand names none
  std::string prefix;  // upper case: the member name typed so far, possibly empty
  bool operator==(const MemberContext&) const = default;
};

// The text of the position's line up to the position (UTF-16 code units, clamped to the line);
// empty when the line does not exist.
std::string text_before_cursor(std::string_view text, lsp::Position position);

// The member context of the text before the cursor (any letter case); none when the cursor is
// elsewhere: no directive, the directive word itself, a quoted or stream-file operand, or a
// second word.
std::optional<MemberContext> member_context(std::string_view before_cursor);

} // namespace lsprpgle
