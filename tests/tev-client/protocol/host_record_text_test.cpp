#include <gtest/gtest.h>

#include "tev-client/protocol/host_record_text.hpp"

namespace {

using tev::text_form;

ipc::QueuedMessage message(std::optional<std::string> reply, std::optional<ipc::MessageKey> answers) {
  return {{0, 0, 1, 44}, "CPA2401", ipc::MessageType::Inquiry, 99, "Reply?", "", -3, "OP", {"J", "U", "000001"},
          true, std::move(reply), answers};
}

TEST(HostRecordText, CompactForms) {
  struct Case {
    std::string form;
    std::string expected;
  } cases[] = {
      {text_form(ipc::SpooledFileId{{"N", "U", "J"}, "F", 1}),
       R"(SpooledFileId { job: JobId { name: "N", user: "U", number: "J" }, file: "F", number: 1 })"},
      {text_form(ipc::MessageQueue{ipc::MessageQueue::Named{{"QGPL", "MYMSGQ"}}}),
       R"(Named { queue: ObjectName { library: "QGPL", name: "MYMSGQ" } })"},
      {text_form(ipc::MessageQueue{ipc::MessageQueue::Own{}}), "Own"},
      {text_form(ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}}), "SystemOperator"},
      {text_form(ipc::SpoolTarget{ipc::SpoolTarget::Queue{{"QUSRSYS", "PRT01"}}}),
       R"(Queue { outq: ObjectName { library: "QUSRSYS", name: "PRT01" } })"},
      {text_form(ipc::SpoolTarget{ipc::SpoolTarget::User{"DEV"}}), R"(User { profile: "DEV" })"},
      {text_form(tev::Status::SqlError), "SqlError"},
      {text_form(ipc::SpoolStatus::Held), "Held"},
      {text_form(ipc::DeviceType::Afp), "Afp"},
      {text_form(ipc::MessageType::SenderCopy), "SenderCopy"},
      {text_form(message(std::nullopt, std::nullopt)),
       R"(QueuedMessage { key: [0, 0, 1, 44], id: "CPA2401", kind: Inquiry, severity: 99, text: "Reply?", help: "", )"
       R"(sent: -3, from_user: "OP", from_job: JobId { name: "J", user: "U", number: "000001" }, needs_reply: true, )"
       R"(reply: None, answers: None })"},
      {text_form(ipc::SpooledFile{{{"N", "U", "J"}, "F", 2}, ipc::SpoolStatus::Ready, {"L", "Q"}, "U", "D", "*STD",
                                  ipc::DeviceType::Scs, 1, 1, 4096, -1}),
       R"(SpooledFile { id: SpooledFileId { job: JobId { name: "N", user: "U", number: "J" }, file: "F", number: 2 }, )"
       R"(status: Ready, outq: ObjectName { library: "L", name: "Q" }, user: "U", user_data: "D", form_type: "*STD", )"
       R"(device_type: Scs, pages: 1, copies: 1, size: 4096, created: -1 })"},
      {text_form(tev::ServerMessage{"CPF9801", 40, {65, 66}, "Not found.", ""}),
       R"(ServerMessage { id: "CPF9801", severity: 40, data: [65, 66], text: "Not found.", help: "" })"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form, c.expected);
  std::string with = text_form(message("G", ipc::MessageKey{0, 0, 1, 44}));
  EXPECT_NE(with.find(R"(reply: Some("G"), answers: Some([0, 0, 1, 44]) })"), std::string::npos) << with;
}

TEST(HostRecordText, TextEscapes) {
  struct Case {
    std::string text;
    std::string form;
  } cases[] = {
      {"a\"b", R"("a\"b")"},
      {"back\\slash", R"("back\\slash")"},
      {std::string("nul\0", 4), R"("nul\0")"},
      {"\t\r\n", R"("\t\r\n")"},
      {"esc\x1b" "del\x7f", R"("esc\u{1b}del\u{7f}")"},
      {"zero\xE2\x80\x8Bwidth", R"("zero\u{200b}width")"},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_form(ipc::JobId{c.text, "", ""}), "JobId { name: " + c.form + R"(, user: "", number: "" })");
}

TEST(HostRecordText, AlternateForm) {
  EXPECT_EQ(text_form(ipc::SpooledFileId{{"N", "U", "J"}, "F", 1}, true),
            "SpooledFileId {\n"
            "    job: JobId {\n"
            "        name: \"N\",\n"
            "        user: \"U\",\n"
            "        number: \"J\",\n"
            "    },\n"
            "    file: \"F\",\n"
            "    number: 1,\n"
            "}");
  std::string m = text_form(message("G", ipc::MessageKey{0, 0, 1, 44}), true);
  EXPECT_NE(m.find("    key: [\n        0,\n        0,\n        1,\n        44,\n    ],\n"), std::string::npos) << m;
  EXPECT_NE(m.find("    reply: Some(\n        \"G\",\n    ),\n"), std::string::npos) << m;
  EXPECT_NE(m.find("    answers: Some(\n        [\n            0,\n"), std::string::npos) << m;
  EXPECT_TRUE(m.ends_with("        ],\n    ),\n}")) << m;
  EXPECT_EQ(text_form(ipc::MessageQueue{ipc::MessageQueue::Own{}}, true), "Own");
}

} // namespace
