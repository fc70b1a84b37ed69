// The foldable blocks of an RPG document: data structures, prototypes and procedure interfaces
// down to their last member, structured calculation groups (IF ... ENDIF, DOW ... ENDDO,
// SELECT ... ENDSL, BEGSR ... ENDSR, the fixed-form IFxx, DOWxx and DO ... END, and the like) and
// procedures. Every block lies in the document itself: lines of copied members never make one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lsp-common/language_support.hpp"
#include "lsp-rpgle/rpg_view.hpp"

namespace lsprpgle {

struct Block {
  std::optional<std::string> name; // a procedure's, ASCII upper case; none for other blocks
  std::uint32_t start = 0;         // lines of the document, from 1
  std::uint32_t end = 0;           // always greater than start
  bool operator==(const Block&) const = default;
};

// The blocks sorted by start, then end (stable), each range once: the first collected wins, so a
// procedure's named block wins over an unnamed one with the same lines.
std::vector<Block> rpg_blocks(const RpgView& view);

// The name of the first named block holding the 0-based line; none when no procedure holds it.
std::optional<std::string> block_name_at_line(const RpgView& view, std::uint32_t line);
std::optional<std::string> block_name_at_line(const std::vector<Block>& blocks, std::uint32_t line);

// One "region" range per block, in block order.
std::vector<lsp::FoldingRange> rpg_folding_ranges(const RpgView& view);

// Whether an operation code opens or closes a calculation block.
bool opens_block(std::string_view opcode);
bool closes_block(std::string_view opcode);

} // namespace lsprpgle
