// Every message of the DDS compiler in one table: its identifier, its text template and its
// severity (1 warning, 2 error, 3 severe error). Templates are fmt format strings; the values are
// filled in by push_message (compile_message.hpp).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dds {

// One enumerator per message, named by its identifier, in the order of the table.
enum class MessageId : std::uint16_t {
  DDS0101, DDS0103, DDS0105, DDS0106, DDS0107, DDS0108, DDS0109, DDS0110, DDS0111, DDS0112,
  DDS0113, DDS0114, DDS0115, DDS0116, DDS0117, DDS0118,
  DDS0201, DDS0202, DDS0203, DDS0204, DDS0205, DDS0206, DDS0207, DDS0208, DDS0209, DDS0210,
  DDS0211,
  DDS1001, DDS1002, DDS1003, DDS1004, DDS1005, DDS1006, DDS1007, DDS1008, DDS1009, DDS1010,
  DDS1011, DDS1013, DDS1014, DDS1015, DDS1017, DDS1018, DDS1019, DDS1020, DDS1022, DDS1023,
  DDS1024, DDS1025, DDS1026, DDS1027, DDS1028, DDS1029, DDS1030, DDS1031, DDS1032,
  DDS3001, DDS3002, DDS3003, DDS3005, DDS3006, DDS3007, DDS3008,
  DDS4001, DDS4003, DDS4004, DDS4005, DDS4006, DDS4007, DDS4009, DDS4010, DDS4011, DDS4012,
  DDS4013, DDS4015, DDS4016, DDS4017, DDS4018, DDS4019, DDS4021, DDS4022, DDS4024, DDS4025,
  DDS4026, DDS4027,
  DDS5001, DDS5002, DDS5003, DDS5004, DDS5005, DDS5006, DDS5007, DDS5008, DDS5009, DDS5010,
  DDS5011, DDS5012,
};

struct MessageSpec {
  MessageId id;
  std::string_view name;     // "DDS0101"
  std::string_view text;     // fmt template
  std::uint8_t severity = 2; // 1, 2 or 3
};

// The whole table, in identifier order.
std::span<const MessageSpec> message_table();

const MessageSpec& message_spec(MessageId id);

} // namespace dds
