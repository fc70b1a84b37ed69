#include "cmd-lex/message.hpp"

#include <algorithm>

#include "ccsid/ccsid.hpp"

namespace cmdlex {

namespace {
constexpr std::uint8_t kEbcdicBlank = 0x40;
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
    data.resize(start + field.width, kEbcdicBlank);
  }
  return data;
}

CmdFailure cmd_wrap_failure(CmdMessage message) {
  CmdFailure failure{{}, bare_message(kEscapeMsgid)};
  failure.messages.push_back(std::move(message));
  return failure;
}

} // namespace cmdlex
