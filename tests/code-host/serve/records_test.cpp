// The editor's job, spooled-file and output-queue records with their checks, the JSON forms of
// spooled files and jobs, and the message and diagnostic builders, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "code-host/serve/action/action_result.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/message_records.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "support/json.hpp"

namespace {

using codehost::JobDto;
using codehost::SpooledFileIdDto;

// The check's outcome as text: the three texts of the JobId sent, or the refusal.
std::string checked(const JobDto& dto) {
  auto job = codehost::job_id_from_dto(dto);
  if (!job) return std::to_string(job.error().code) + " " + job.error().message;
  return "[" + job->number + "|" + job->user + "|" + job->name + "]";
}

struct JobCase {
  JobDto dto;
  std::string want;
};

// clang-format off
const JobCase kJobCases[] = {
    {{" 123456\t", " dev ", "\u3000QPADEV0001 "}, "[123456|dev|QPADEV0001]"}, // trimmed, case kept
    {{"12345", "DEV", "J"}, R"(-32602 job.number must be six digits: "12345")"},
    {{"1234567", "DEV", "J"}, R"(-32602 job.number must be six digits: "1234567")"},
    {{"12a456", "DEV", "J"}, R"(-32602 job.number must be six digits: "12a456")"},
    {{"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16", "DEV", "J"}, "-32602 job.number must be six digits: \"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\""},
    {{" 12345 ", "DEV", "J"}, R"(-32602 job.number must be six digits: " 12345 ")"}, // quoted as sent
    {{"12 456", "DEV", "J"}, R"(-32602 job.number must be six digits: "12 456")"},
    {{"\"12345", "DEV", "J"}, R"(-32602 job.number must be six digits: "\"12345")"},
    {{"", "", ""}, "-32602 job.number is empty"}, // the number alone
    {{" \n", "DEV", "J"}, "-32602 job.number is empty"},
    {{"123456", "\t", ""}, "-32602 job.user is empty"},
    {{"123456", "DEV", " "}, "-32602 job.name is empty"},
};
// clang-format on

TEST(JobRecords, JobNumbersUsersAndNamesAreCheckedInOrder) {
  for (const auto& c : kJobCases) EXPECT_EQ(checked(c.dto), c.want) << c.dto.number;
}

TEST(JobRecords, SpooledFileIdsCheckTheNumberFirstAndKeepTheJobsLabels) {
  struct Case {
    SpooledFileIdDto dto;
    std::string want;
  };
  const Case cases[] = {
      {{{"", "", ""}, "", 0}, "-32602 number must be 1 or more"},
      {{{"1", "DEV", "J"}, "QPRINT", 0}, "-32602 number must be 1 or more"},
      {{{"123456", "DEV", "J"}, "  ", 1}, "-32602 file is empty"},
      {{{"", "", ""}, "QPRINT", 1}, "-32602 job.number is empty"},
      {{{"123456", " ", "J"}, "QPRINT", 1}, "-32602 job.user is empty"},
      {{{"12345", "DEV", "J"}, "QPRINT", 1}, R"(-32602 job.number must be six digits: "12345")"},
      {{{"123456", "DEV", "J"}, " QPRINT ", 4294967295u}, "123456|DEV|J QPRINT 4294967295"},
  };
  for (const auto& c : cases) {
    auto id = codehost::spooled_file_id_from_dto(c.dto);
    std::string got = id ? id->job.number + "|" + id->job.user + "|" + id->job.name + " " + id->file + " " +
                               std::to_string(id->number)
                         : std::to_string(id.error().code) + " " + id.error().message;
    EXPECT_EQ(got, c.want);
  }
}

TEST(JobRecords, ObjectNamesAreTrimmedLibraryFirst) {
  auto got = [](codehost::ObjectDto dto) {
    auto name = codehost::object_name_from_dto(dto);
    return name ? name->library + "/" + name->name : name.error().message;
  };
  EXPECT_EQ(got({" qgpl ", "\tQPRINT"}), "qgpl/QPRINT");
  EXPECT_EQ(got({" ", ""}), "library is empty");
  EXPECT_EQ(got({"QGPL", "\u00a0"}), "name is empty");
}

// The decoder's outcome: the record's texts, or the decoder's text.
template <class Read> std::string decoded(Read read, const std::string& text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value) << text;
  auto got = read(*value);
  if (!got) return got.error().message;
  return "ok";
}

TEST(JobRecords, TheThreeRecordsDecodeAsObjectsOrArrays) {
  struct Case {
    std::string json;
    std::string want;
  };
  const Case jobs[] = {
      {R"({"number":"1","user":"U","name":"N","other":[1]})", "ok"},
      {R"(["123456","U","N"])", "ok"},
      {R"(["123456","U"])", "invalid length 2, expected struct JobDto with 3 elements"},
      {R"(["123456","U","N","X"])", "invalid length 4, expected fewer elements in array"},
      {R"("123456/U/N")", R"(invalid type: string "123456/U/N", expected struct JobDto)"},
      {R"({"number":"1","user":null,"name":"N"})", "invalid type: null, expected a string"},
      {R"({"number":123456,"user":"U","name":"N"})", "invalid type: integer `123456`, expected a string"},
  };
  for (const auto& c : jobs) EXPECT_EQ(decoded(codehost::read_job_dto, c.json), c.want) << c.json;
  const Case files[] = {
      {R"({"job":["1","U","N"],"file":"F","number":0})", "ok"},
      {R"([{"number":"1","user":"U","name":"N"},"F",4294967295])", "ok"},
      {R"({"job":["1","U","N"],"file":"F","number":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"job":["1","U","N"],"file":"F","number":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"job":["1","U","N"],"file":"F","number":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"job":["1","U"],"file":"F","number":1})", "invalid length 2, expected struct JobDto with 3 elements"},
      {R"([["1","U","N"],"F"])", "invalid length 2, expected struct SpooledFileIdDto with 3 elements"},
      {R"(7)", "invalid type: integer `7`, expected struct SpooledFileIdDto"},
  };
  for (const auto& c : files) EXPECT_EQ(decoded(codehost::read_spooled_file_id_dto, c.json), c.want) << c.json;
  const Case objects[] = {
      {R"(["QGPL","QPRINT"])", "ok"},
      {R"(["QGPL"])", "invalid length 1, expected struct ObjectDto with 2 elements"},
      {R"({"name":"QPRINT"})", "missing field `library`"},
      {R"(null)", "invalid type: null, expected struct ObjectDto"},
  };
  for (const auto& c : objects) EXPECT_EQ(decoded(codehost::read_object_dto, c.json), c.want) << c.json;
}

TEST(JobRecords, EveryStatusAndDeviceWord) {
  using S = ipc::SpoolStatus;
  const std::pair<S, std::string_view> statuses[] = {{S::Ready, "ready"},     {S::Held, "held"},       {S::Open, "open"},
                                                     {S::Closed, "closed"},   {S::Writing, "writing"}, {S::Printing, "printing"},
                                                     {S::Message, "message"}, {S::Pending, "pending"}, {S::Saved, "saved"}};
  for (auto [status, word] : statuses) EXPECT_EQ(codehost::spool_status_word(status), word);
  using D = ipc::DeviceType;
  const std::pair<D, std::string_view> devices[] = {{D::Scs, "scs"}, {D::Afp, "afp"}, {D::Ascii, "ascii"}, {D::Line, "line"}};
  for (auto [device, word] : devices) EXPECT_EQ(codehost::device_type_word(device), word);
}

TEST(JobRecords, ASpooledFileIsWrittenSortedWithTheHostsValues) {
  ipc::SpooledFile f;
  f.id = ipc::SpooledFileId{ipc::JobId{"QPADEV0001", "DEV ", "123456"}, "QPRINT", 3};
  f.status = ipc::SpoolStatus::Pending;
  f.outq = ipc::ObjectName{"QGPL", "QPRINT"};
  f.user = "DEV";
  f.user_data = "ud  ";
  f.form_type = "*STD";
  f.device_type = ipc::DeviceType::Afp;
  f.pages = 4294967295u;
  f.copies = 65535;
  f.size = (1ull << 63) + 5;
  f.created = -1700000000000;
  EXPECT_EQ(json::write(codehost::spooled_file_to_json(f)),
            R"({"copies":65535,"created":-1700000000000,"deviceType":"afp","formType":"*STD",)"
            R"("id":{"file":"QPRINT","job":{"name":"QPADEV0001","number":"123456","user":"DEV "},"number":3},)"
            R"("outq":{"library":"QGPL","name":"QPRINT"},"pages":4294967295,"size":9223372036854775813,)"
            R"("status":"pending","user":"DEV","userData":"ud  "})");
  EXPECT_EQ(codehost::spooled_file_to_json(f).find("size")->kind(), json::Kind::Uint);
}

TEST(MessageRecords, SecondLevelTextsArePresentOnlyWhenNotBlank) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"({"id":"CPF9801","severity":40,"text":"Not found."})"},
      {"   ", R"({"id":"CPF9801","severity":40,"text":"Not found."})"},
      {"\u3000\t\n", R"({"id":"CPF9801","severity":40,"text":"Not found."})"},
      {" x", R"({"id":"CPF9801","secondLevel":" x","severity":40,"text":"Not found."})"},
      {"Cause . . : \n", R"({"id":"CPF9801","secondLevel":"Cause . . : \n","severity":40,"text":"Not found."})"},
  };
  for (const auto& [help, want] : cases) {
    auto record = codehost::message_record(tev::ServerMessage{"CPF9801", 40, {1, 2}, "Not found.", help});
    EXPECT_EQ(json::write(codehost::message_record_to_json(record)), want);
    // The host message object of an error follows the same rule.
    auto error = codehost::host_error_to_rpc(tev::HostError::StatusFailure{
        tev::Status::NotFound, tev::ServerMessage{"CPF9801", 40, {}, "Not found.", help}});
    EXPECT_EQ(error.data->find("secondLevel") != nullptr, want.find("secondLevel") != std::string::npos) << help;
  }
}

TEST(MessageRecords, MessageKindsHaveEightWords) {
  const std::string_view words[] = {"informational", "inquiry", "reply",  "completion",
                                    "diagnostic",    "escape",  "notify", "senderCopy"};
  for (std::uint8_t i = 0; i < 8; ++i) {
    json::Value object = json::Value::object();
    codehost::put_message_kind(object, static_cast<ipc::MessageType>(i));
    EXPECT_EQ(json::write(object), "{\"kind\":\"" + std::string(words[i]) + "\"}");
  }
}

TEST(ActionResults, TheResultObjectAndItsDiagnostics) {
  codehost::ActionResult result;
  result.status = "Error";
  result.messages = codehost::server_messages_to_records(
      {tev::ServerMessage{"CPD0030", 30, {9}, "Command X not found.", "  "}, tev::ServerMessage{"CPF0006", 30, {}, "Errors.", "y"}});
  result.escape = codehost::MessageRecord{"CPF0006", "Errors occurred.", std::nullopt, 30};
  result.job = ipc::JobId{"QZRCSRVS", "QUSER", "123457"};
  result.diagnostics = {
      tev::CompileDiagnostic{tev::SourceMember{ipc::ObjectName{"DEVLIB", "QRPGLESRC"}, "ORDERS"}, 12, 7, 12, 19, 30, "RNF7030", "t", "h"},
      tev::CompileDiagnostic{tev::SourcePath{"/a b.rpgle"}, 0, 0, 4294967295u, 65535, 0, "", "", ""},
      tev::CompileDiagnostic{tev::NoPlace{}, 1, 2, 3, 4, 99, "RNS9308", "stop", ""},
  };
  EXPECT_EQ(json::write(codehost::action_result_to_json(result)),
            R"({"diagnostics":[)"
            R"({"at":{"file":"QRPGLESRC","kind":"member","library":"DEVLIB","member":"ORDERS"},"column":7,"endColumn":19,)"
            R"("endLine":12,"help":"h","id":"RNF7030","line":12,"severity":30,"text":"t"},)"
            R"({"at":{"kind":"path","path":"/a b.rpgle"},"column":0,"endColumn":65535,"endLine":4294967295,"help":"",)"
            R"("id":"","line":0,"severity":0,"text":""},)"
            R"({"at":{"kind":"none"},"column":2,"endColumn":4,"endLine":3,"help":"","id":"RNS9308","line":1,"severity":99,)"
            R"("text":"stop"}],)"
            R"("escape":{"id":"CPF0006","severity":30,"text":"Errors occurred."},)"
            R"("job":{"name":"QZRCSRVS","number":"123457","user":"QUSER"},)"
            R"("messages":[{"id":"CPD0030","severity":30,"text":"Command X not found."},)"
            R"({"id":"CPF0006","secondLevel":"y","severity":30,"text":"Errors."}],"status":"Error"})");
  // A command with nothing to report: empty lists, no escape and no job.
  EXPECT_EQ(json::write(codehost::action_result_to_json(codehost::ActionResult{"InvalidRequest", {}, {}, {}, {}})),
            R"({"diagnostics":[],"messages":[],"status":"InvalidRequest"})");
}

} // namespace
