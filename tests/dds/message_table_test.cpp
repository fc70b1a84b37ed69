// The one table of DDS messages and the formatting of their templates.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dds_fixture.hpp"

namespace dds {
namespace {

// Every message of the compiler with its severity: warnings 1, errors 2, the severe error 3.
const std::map<std::string, int> kSeverities = {
    {"DDS0101", 2}, {"DDS0103", 2}, {"DDS0105", 2}, {"DDS0106", 2}, {"DDS0107", 2}, {"DDS0108", 2},
    {"DDS0109", 2}, {"DDS0110", 1}, {"DDS0111", 1}, {"DDS0112", 2}, {"DDS0113", 2}, {"DDS0114", 1},
    {"DDS0115", 2}, {"DDS0116", 2}, {"DDS0117", 2}, {"DDS0118", 1}, {"DDS0201", 2}, {"DDS0202", 2},
    {"DDS0203", 2}, {"DDS0204", 2}, {"DDS0205", 2}, {"DDS0206", 2}, {"DDS0207", 2}, {"DDS0208", 2},
    {"DDS0209", 2}, {"DDS0210", 2}, {"DDS0211", 2}, {"DDS1001", 3}, {"DDS1002", 2}, {"DDS1003", 2},
    {"DDS1004", 2}, {"DDS1005", 2}, {"DDS1006", 2}, {"DDS1007", 2}, {"DDS1008", 2}, {"DDS1009", 2},
    {"DDS1010", 2}, {"DDS1011", 2}, {"DDS1013", 2}, {"DDS1014", 2}, {"DDS1015", 2}, {"DDS1017", 2},
    {"DDS1018", 2}, {"DDS1019", 2}, {"DDS1020", 2}, {"DDS1022", 2}, {"DDS1023", 2}, {"DDS1024", 2},
    {"DDS1025", 2}, {"DDS1026", 2}, {"DDS1027", 2}, {"DDS1028", 2}, {"DDS1029", 1}, {"DDS1030", 2},
    {"DDS1031", 2}, {"DDS1032", 2}, {"DDS3001", 2}, {"DDS3002", 2}, {"DDS3003", 2}, {"DDS3005", 2},
    {"DDS3006", 2}, {"DDS3007", 2}, {"DDS3008", 2}, {"DDS4001", 2}, {"DDS4003", 2}, {"DDS4004", 2},
    {"DDS4005", 2}, {"DDS4006", 2}, {"DDS4007", 2}, {"DDS4009", 2}, {"DDS4010", 2}, {"DDS4011", 2},
    {"DDS4012", 2}, {"DDS4013", 2}, {"DDS4015", 2}, {"DDS4016", 2}, {"DDS4017", 2}, {"DDS4018", 2},
    {"DDS4019", 2}, {"DDS4021", 2}, {"DDS4022", 2}, {"DDS4024", 2}, {"DDS4025", 2}, {"DDS4026", 2},
    {"DDS4027", 2}, {"DDS5001", 2}, {"DDS5002", 2}, {"DDS5003", 2}, {"DDS5004", 2}, {"DDS5005", 1},
    {"DDS5006", 2}, {"DDS5007", 2}, {"DDS5008", 2}, {"DDS5009", 2}, {"DDS5010", 1}, {"DDS5011", 1},
    {"DDS5012", 2},
};

// Checks the table in both directions: the loop looks for repeated names and for a lookup by id
// that lands on another entry, and the final comparison with kSeverities finds missing, extra or
// regraded messages.
TEST(MessageTable, EveryIdOnceWithItsSeverity) {
  std::map<std::string, int> table;
  for (const MessageSpec& spec : message_table()) {
    // emplace leaves an existing key alone and returns false in second, so a repeated name fails
    // here; the map comparison below could not show it, since the map holds each name once.
    EXPECT_TRUE(table.emplace(std::string(spec.name), spec.severity).second) << spec.name << " twice";
    // Compares addresses, not contents: message_spec has to return a reference to the very element
    // that message_table yields, so a lookup that returned an equal copy would fail.
    EXPECT_EQ(&message_spec(spec.id), &spec) << spec.name;
  }
  // Whole maps are compared, so a new message, a removed one or a changed severity needs the same
  // change in kSeverities.
  EXPECT_EQ(table, kSeverities);
}

TEST(MessageTable, TemplatesOfTheMends) {
  auto text = [](MessageId id) { return std::string(message_spec(id).text); };
  EXPECT_EQ(text(MessageId::DDS0118), "Text after column 80 is ignored");
  // Arguments fill the placeholders from left to right: the specification comes first, the file
  // kind second.
  EXPECT_EQ(format_message(text(MessageId::DDS1013), "join", "physical"),
            "A join specification is not allowed in a physical file");
  EXPECT_EQ(format_message(text(MessageId::DDS1013), "select", "printer"),
            "A select specification is not allowed in a printer file");
  // Both numbers are integers, so swapping them would still format; the expected text fixes the
  // order as actual length 400, then limit 378.
  EXPECT_EQ(format_message(text(MessageId::DDS5010), "AMOUNT", 400, 378),
            "Field AMOUNT: length 400 exceeds the printer maximum of 378");
  EXPECT_EQ(format_message(text(MessageId::DDS5011), "AMOUNT", 9, 7),
            "Field AMOUNT: decimal positions 9 exceed the 7 digits");
}

TEST(MessageTable, PushMessageFillsTheTemplateAtTheRecord) {
  Messages messages;
  // nullopt stands for a message tied to no record; this template takes no arguments.
  push_message(messages, MessageId::DDS1001, std::nullopt);
  // 4 is the record, and only the values after it go into the template: TEXT, then "1 to 3", then
  // 0.
  push_message(messages, MessageId::DDS0205, 4, "TEXT", "1 to 3", 0);
  EXPECT_EQ(messages, (Messages{fixture::M(std::nullopt, "DDS1001", "No record format specification (R in position 17) in the source", 3),
                                fixture::M(4, "DDS0205", "Keyword TEXT takes 1 to 3 parameter(s); 0 given")}));
  // The severities are 3 for DDS1001 and 2 for DDS0205, so the maximum comes from the first
  // message, not the last.
  EXPECT_EQ(highest_severity(messages), 3);
  // An empty list gives 0, below the lowest severity in the table, 1.
  EXPECT_EQ(highest_severity({}), 0);
}

TEST(MessageFormatting, PaddedFields) {
  // The results are held as std::string, so EXPECT_EQ compares them with the literals by content,
  // not by pointer. Widths are minimums: 7 in {:02} becomes 07, while 123 keeps its three digits.
  // Values from fixture::name must obey width and alignment as plain strings do: CUST in {:<10}
  // gets six blanks.
  const std::pair<std::string, const char*> cases[] = {
      {format_message("[{}]", "ab"), "[ab]"},
      {format_message("[{:>5}]", "ab"), "[   ab]"},
      {format_message("[{:<5}]", "ab"), "[ab   ]"},
      {format_message("[{:>5}]", 42), "[   42]"},
      {format_message("[{:<5}]", 42), "[42   ]"},
      {format_message("[{:02}]", 7), "[07]"},
      {format_message("[{:02}]", 123), "[123]"},
      // A value wider than its field is written whole and pushes the rest to the right.
      {format_message("{:<3}|{:>3}|end", "abcdef", "xyzw"), "abcdef|xyzw|end"},
      {format_message("{:>4} {}", fixture::name("CUSTOMER"), "x"), "CUSTOMER x"},
      {format_message("{:<10}|", fixture::name("CUST")), "CUST      |"},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

} // namespace
} // namespace dds
