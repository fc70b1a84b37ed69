// A source line as the editor sees it and as the host keeps it: the sequence number and the date
// as texts ("0012.50", "240131") for the editor, as numbers (1250, 240131) for the host, with the
// conversions both ways.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "host-rpc/rpc_error.hpp"
#include "tev-client/develop/member_records.hpp"

namespace codehost {

struct MemberLine {
  std::string seq;  // digits, ".", two digits
  std::string date; // YYMMDD
  std::string text; // as it stands
  friend bool operator==(const MemberLine&, const MemberLine&) = default;
};

// Hundredths as at least four digits, ".", two digits: 1250 is "0012.50", 1234567 "12345.67".
std::string format_sequence_number(std::uint32_t hundredths);
// At least six digits: 10101 is "010101".
std::string format_date(std::uint32_t date);

// One to four ASCII digits, ".", exactly two ASCII digits; the value in hundredths. Otherwise
// -32602 "not a sequence number: " with the text quoted.
std::expected<std::uint32_t, rpc::RpcError> parse_sequence_number(std::string_view text);
// Exactly six ASCII digits (month and day are not checked). Otherwise -32602
// "not a YYMMDD date: " with the text quoted.
std::expected<std::uint32_t, rpc::RpcError> parse_date(std::string_view text);

MemberLine to_member_line(const tev::SourceLine& line);
std::vector<MemberLine> to_member_lines(std::vector<tev::SourceLine> lines);
// Every line in order, the sequence number before the date; the first refused one decides. The
// texts are moved over.
std::expected<std::vector<tev::SourceLine>, rpc::RpcError> to_host_lines(std::vector<MemberLine> lines);

} // namespace codehost
