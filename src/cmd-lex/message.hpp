// The command front ends' message record and failure result. Messages follow the host's message
// file form: a seven-character identifier, replacement data in CCSID 37 as fixed-width fields, and
// a first-level text. A message carries no severity and no position: the analysis that reports it
// places it on a statement and takes the severity from the system message catalogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cmdlex {

struct CmdMessage {
  std::string msgid;                  // "CPD0014", "CPD0243", "CPF0006" ...
  std::vector<std::uint8_t> data;     // replacement data, built by cmd_encode_data
  std::string text;                   // first-level text, details substituted; empty without catalogue
  std::optional<std::string> keyword; // the parameter keyword concerned, when known

  bool operator==(const CmdMessage&) const = default;
};

// What the tokenizer and the statement-head reader return instead of a result: the messages that
// explain the failure (the tokenizer always gives exactly one) and the closing "CPF0006".
struct CmdFailure {
  std::vector<CmdMessage> messages;
  CmdMessage escape;

  bool operator==(const CmdFailure&) const = default;
};

// The message identifier that closes every failure.
inline constexpr std::string_view kEscapeMsgid = "CPF0006";

// A message with only its identifier: empty data and text, no keyword.
CmdMessage bare_message(std::string_view msgid);

// One field of replacement data: a text written into exactly width bytes.
struct DataField {
  std::string_view text;
  std::size_t width;
};

// The fields concatenated in order, each the text in CCSID 37 padded on the right with the EBCDIC
// blank 0x40 or cut to width bytes. A text with a character CCSID 37 lacks gives width blanks.
std::vector<std::uint8_t> cmd_encode_data(std::span<const DataField> fields);

// A failure holding that one message and the "CPF0006" escape.
CmdFailure cmd_wrap_failure(CmdMessage message);

// What the system message catalogue makes of a message: its first-level text (own_text when that
// is not empty, else the catalogue's text with the replacement values), its help and its severity
// (the catalogue's, at least 30). The values are cut from the data by the entry's "*CHAR n"
// declarations, in order, each without its trailing white space. A message the catalogue lacks
// keeps own_text, has no help and severity 30.
struct CatalogueTexts {
  std::string text;
  std::string help;
  std::uint8_t severity = 30;
};
CatalogueTexts cmd_catalogue_texts(const CmdMessage& message, std::string_view own_text);

} // namespace cmdlex
