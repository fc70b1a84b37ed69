/*
 * Writes message replacement data as fixed-width fields and cuts it apart again to fill the
 * catalogue's texts. The data holds no separators, so the widths given to cmd_encode_data must
 * agree with the "*CHAR n" declarations of the message's entry.
 */
#include "cmd-lex/message.hpp"

#include <algorithm>

#include "ccsid/ccsid.hpp"
#include "msgcat/substitute.hpp"
#include "msgcat/system_messages.hpp"
#include "support/unsigned_number.hpp"
#include "support/white_space.hpp"

namespace cmdlex {

namespace {

constexpr std::uint8_t kEbcdicBlank = 0x40;

// The replacement values the catalogue entry declares as "*CHAR n", cut from the data in order.
std::vector<std::string> replacement_values(const msgcat::CatalogEntry& entry, const std::vector<std::uint8_t>& data) {
  std::vector<std::string> values;
  std::size_t at = 0;
  for (const std::string& var : entry.vars) {
    std::string_view v = support::trim_white_space(var);
    // Without a known width the offsets of the later fields are unknown too, so the cutting stops
    // here and keeps the values found so far.
    if (!v.starts_with("*CHAR")) break;
    std::string_view rest = v.substr(5);
    std::string_view number = support::trim_white_space(rest);
    // v is already trimmed, so a difference in size can come only from white space before the
    // number: " 10" shrinks from 3 to 2, while "10" stays at 2.
    if (number.size() == rest.size() || number.empty()) break; // no white space after *CHAR
    auto n = support::read_unsigned(number, UINT32_MAX);
    if (!n) break;
    // Limits the cut to the bytes left: at offset 10 of 20 bytes, a width of 15 takes 10. Later
    // declarations then give empty values.
    std::size_t take = std::min<std::size_t>(*n, data.size() - std::min(at, data.size()));
    std::string value = ccsid::ccsid_decode(std::span(data).subspan(std::min(at, data.size()), take));
    at += take;
    values.emplace_back(support::trim_white_space_end(value));
  }
  return values;
}

} // namespace

CmdMessage bare_message(std::string_view msgid) { return CmdMessage{std::string(msgid), {}, {}, std::nullopt}; }

std::vector<std::uint8_t> cmd_encode_data(std::span<const DataField> fields) {
  std::vector<std::uint8_t> data;
  for (const DataField& field : fields) {
    std::size_t start = data.size();
    if (auto bytes = ccsid::ccsid_encode(field.text)) {
      std::size_t take = std::min(bytes->size(), field.width);
      data.insert(data.end(), bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(take));
    }
    // Fills up from the field's start, so "AB" in width 10 gets eight blanks and the next field
    // keeps its offset even when encoding failed.
    data.resize(start + field.width, kEbcdicBlank);
  }
  return data;
}

CmdFailure cmd_wrap_failure(CmdMessage message) {
  CmdFailure failure{{}, bare_message(kEscapeMsgid)};
  failure.messages.push_back(std::move(message));
  return failure;
}

CatalogueTexts cmd_catalogue_texts(const CmdMessage& message, std::string_view own_text) {
  CatalogueTexts out{std::string(own_text), {}, 30};
  if (const msgcat::CatalogEntry* entry = msgcat::system_messages().find(message.msgid)) {
    std::vector<std::string> values = replacement_values(*entry, message.data);
    out.help = msgcat::substitute(entry->help, values);
    if (out.text.empty()) out.text = msgcat::substitute(entry->text, values);
    // A catalogue severity of 20 becomes 30, while 40 stays 40.
    out.severity = std::max<std::uint8_t>(entry->sev, 30);
  }
  return out;
}

} // namespace cmdlex
