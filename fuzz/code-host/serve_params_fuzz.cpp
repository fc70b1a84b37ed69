// Feeds arbitrary JSON params to every serve params reader: each outcome is a record or a -32602
// text, never a crash. A new params record gets a line in the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "code-host/serve/deploy/deploy_params.hpp"
#include "code-host/serve/action/action_params.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/job/job_params.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session/session_params.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "code-host/serve/spool/spool_params.hpp"
#include "code-host/serve/spool/read_params.hpp"
#include "code-host/serve/libl/libl_params.hpp"
#include "code-host/serve/member/member_params.hpp"
#include "code-host/serve/message/message_params.hpp"
#include "code-host/serve/spool/watch_params.hpp"
#include "code-host/serve/object/object_params.hpp"
#include "code-host/serve/sql/sql_params.hpp"
#include "support/json.hpp"

namespace {

using Reader = void (*)(json::Value&);

// The shared test for every refusal: it must carry the invalid-params code and some text for the
// client. The trap ends the process, which is how the fuzzer learns that an input broke the rule.
void refused_properly(const rpc::RpcError& error) {
  if (error.code != rpc::kInvalidParams || error.message.empty()) __builtin_trap();
}

// Read is a template argument, not a call argument, so each reader, whatever record it returns,
// becomes a plain function with the one signature that the table can hold. A decoded record is
// dropped, since only refusals have something to check here.
template <auto Read> void run(json::Value& params) {
  auto outcome = codehost::decode_params(params, Read);
  if (!outcome) refused_properly(outcome.error());
}

// The editor's identities: decoded, then checked as the methods that take them check them.
template <auto Read, auto Check> void run_checked(json::Value& params) {
  // Check needs a complete record, so it runs only after decoding succeeded. A refusal from either
  // step has to meet the same standard, because a client sees no difference between them.
  auto outcome = codehost::decode_params(params, Read);
  if (!outcome) return refused_properly(outcome.error());
  if (auto checked = Check(*outcome); !checked) refused_properly(checked.error());
}

// Each entry is tried on every input, so a reader also meets params shaped for the others. The
// order doesn't matter, as no entry sees what another did to its params. Several readers share a
// name across namespaces, such as read_list_params in codehost, object and member, so the
// qualifier decides which one is covered.
constexpr Reader kReaders[] = {
    run<codehost::read_connect_params>,
    run<codehost::read_name_params>,
    run<codehost::read_change_password_params>,
    run<codehost::read_tls_params>,
    run<codehost::libl::read_libl_set_params>,
    run<codehost::object::read_properties_params>,
    run<codehost::object::read_list_params>,
    run<codehost::object::read_libraries_params>,
    run<codehost::member::read_line_dto>,
    run<codehost::member::read_read_params>,
    run<codehost::member::read_write_params>,
    run<codehost::member::read_list_params>,
    run<codehost::member::read_member_params>,
    run<codehost::member::read_create_params>,
    run<codehost::member::read_change_params>,
    run<codehost::member::read_rename_params>,
    run<codehost::member::read_member_ref_dto>,
    run<codehost::member::read_copy_params>,
    run<codehost::read_path_params>,
    run<codehost::read_write_text_params>,
    run<codehost::read_list_params>,
    run<codehost::read_from_to_params>,
    run<codehost::read_mkdir_params>,
    run<codehost::read_upload_params>,
    run<codehost::read_download_params>,
    run<codehost::read_cancel_params>,
    run<codehost::deploy::read_member_params>,
    run<codehost::deploy::read_path_params>,
    run<codehost::read_run_params>,
    run<codehost::read_run_cancel_params>,
    run<codehost::read_check_params>,
    run<codehost::read_job_params>,
    run<codehost::read_end_params>,
    run<codehost::read_job_list_params>,
    run<codehost::read_job_log_params>,
    run<codehost::read_queues_params>,
    run<codehost::read_files_params>,
    run<codehost::read_id_params>,
    run<codehost::read_hold_params>,
    run<codehost::read_move_params>,
    run<codehost::sql::read_run_params>,
    run<codehost::sql::read_fetch_params>,
    run<codehost::sql::read_close_params>,
    run<codehost::sql::read_cancel_params>,
    run<codehost::sql::read_options_params>,
    run<codehost::sql::read_schemas_params>,
    run<codehost::sql::read_tables_params>,
    run<codehost::sql::read_routines_params>,
    run<codehost::sql::read_table_params>,
    run<codehost::sql::read_export_params>,
    run<codehost::spool::read_read_text_params>,
    run<codehost::spool::read_download_params>,
    run<codehost::spool::read_cancel_params>,
    run_checked<codehost::read_job_dto, codehost::job_id_from_dto>,
    run_checked<codehost::read_spooled_file_id_dto, codehost::spooled_file_id_from_dto>,
    run_checked<codehost::read_object_dto, codehost::object_name_from_dto>,
    run_checked<codehost::read_queue_dto, codehost::to_message_queue>,
    run_checked<codehost::read_recipient_dto, codehost::to_recipient>,
    run_checked<codehost::read_spool_target_dto, codehost::spool_target_from_dto>,
    run<codehost::read_queue_params>,
    run<codehost::read_send_params>,
    run<codehost::read_message_list_params>,
    run<codehost::read_remove_params>,
    run<codehost::read_reply_params>,
    run<codehost::read_watch_params>,
    run<codehost::read_await_params>,
};

} // namespace

// Parses the input once, runs the whole table over it, and then tries the two checks that don't
// fit the table: the one for methods without params, and message keys, which are plain strings
// rather than params records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view is built from pointer and length because the fuzzer's bytes have no terminating zero
  // and may contain zeros.
  auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // Bytes that are not JSON never reach a reader, so they end the run without counting as a
  // failure.
  if (!parsed) return 0;
  for (Reader read : kReaders) {
    // A fresh copy for each reader. With a shared value, a later reader would see only what an
    // earlier one had left, and the checks after the loop, which use the parsed value again, would
    // no longer see the input.
    json::Value params = *parsed; // readers may take the values they keep
    read(params);
  }
  (void)codehost::check_no_params(*parsed);
  // A message key: eight digits as bytes written back the same, or a -32602 text.
  if (const std::string* text = parsed->if_string()) {
    // Only a JSON string gets this far; objects, arrays and numbers skip the block.
    if (auto key = codehost::parse_message_key(*text)) {
      // Parse, write and parse again must give the same key. The keys are compared, not the texts,
      // so this holds the writer to producing something the parser reads back with the same
      // meaning. A second parse that failed would also differ from the good key and trap.
      if (codehost::parse_message_key(codehost::message_key_text(*key)) != key) __builtin_trap();
    } else {
      // A string that is no key is an expected outcome, as long as it is refused in the same form
      // as bad params.
      refused_properly(key.error());
    }
  }
  return 0;
}
