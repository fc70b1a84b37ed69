/*
 * Writes a query cursor's rows to a CSV file, first the held ones and then, while the host cursor
 * is open, the remaining pages. sql_export decodes the params, registers the id and starts the
 * worker on which run_export does the work. Rows pass through a RowWriter into a ReplacingFile, so
 * the writer must be flushed before the file is committed. Rows fetched here are not added to the
 * held ones; the cursor therefore records whether they were lost or exported, and later exports
 * are refused.
 */
#include "code-host/serve/sql/sql_export.hpp"

#include <optional>
#include <utility>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/local_file_error.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/progress_throttle.hpp"
#include "code-host/serve/replacing_file.hpp"
#include "code-host/serve/sql/csv_rows.hpp"
#include "code-host/serve/sql/sql_errors.hpp"
#include "code-host/serve/sql/statement_run.hpp"
#include "host-rpc/message.hpp"
#include "support/white_space.hpp"

namespace codehost::sql {

namespace {

// Folds ASCII capitals only, independent of the locale, so CSV and Csv pass as well. The length
// test comes first because the loop reads exactly three characters.
bool is_csv(std::string_view format) {
  if (format.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    char c = format[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != "csv"[i]) return false;
  }
  return true;
}

// A report that cannot be written is ignored, so a failing notification does not stop the export.
void send_export_progress(SqlState& state, std::string_view id, std::uint64_t rows) {
  if (state.serve->outbound)
    (void)state.serve->outbound->write_message(rpc::notification(
        "sql.progress", json::Value::object({{"export", json::Value(id)}, {"rows", json::Value(rows)}})));
}

std::string unfinished_export_text(std::size_t held) {
  return "the rows past the first " + std::to_string(held) + " are gone with an unfinished export; run the statement again";
}

} // namespace

// The count covers the rows handled before the cancel, held ones included, although the target
// file was not replaced.
rpc::RpcError export_cancelled_error(std::string_view id, std::uint64_t rows) {
  return rpc::RpcError{kExportCancelled, std::string(id) + " cancelled",
                       json::Value::object({{"id", json::Value(id)}, {"rows", json::Value(rows)}})};
}

rpc::HandlerResult run_export(const ExportJob& job) {
  const ExportParams& p = job.params;
  if (p.format && !is_csv(*p.format)) return std::unexpected(rpc::RpcError{-32602, "format " + *p.format + ": only csv", {}});
  if (support::is_blank(p.to)) return std::unexpected(rpc::RpcError{-32602, "to is empty", {}});
  auto found = find_cursor(*job.state, p.cursor);
  if (!found) return std::unexpected(std::move(found.error()));

  // Held until the function returns, so whoever else takes this lock waits for the whole export.
  // The two refusals that follow come before the file is created and so leave the disk untouched.
  auto cursor = (*found)->lock_anyway();
  if (cursor->incomplete) return std::unexpected(rpc::RpcError{kNoResult, *cursor->incomplete, {}});
  if (cursor->export_target)
    return std::unexpected(rpc::RpcError{
        kNoResult,
        "the rows past the first " + std::to_string(cursor->held_rows.size()) + " were exported to " +
            *cursor->export_target + " and are no longer held; run the statement again",
        json::Value::object({{"exported", json::Value(cursor->exported_count)}, {"to", json::Value(*cursor->export_target)}})});

  auto created = ReplacingFile::create(p.to);
  if (!created) return std::unexpected(std::move(created.error()));
  ReplacingFile& file = *created;
  // The lambda refers to file, so the writer must not outlive it.
  RowWriter writer([&file](std::string_view bytes) { return file.write(bytes); }, timestamp_rules(cursor->columns));
  auto write_failed = [&](const support::IoError& error) { return local_file_error(p.to, error); };

  // Failures up to the page loop return directly, not through unfinished: no host row has been
  // read yet, so the cursor stays usable.
  if (auto w = writer.write(csv_header(cursor->columns)); !w) return std::unexpected(write_failed(w.error()));
  std::uint64_t count = 0;
  for (const ipc::SqlRow& row : cursor->held_rows) {
    if (auto w = write_csv_row(writer, row); !w) return std::unexpected(write_failed(w.error()));
    ++count;
  }
  // The first answer of should_send is dropped, because the report after the held rows goes out in
  // any case.
  ProgressThrottle throttle(job.clock);
  (void)throttle.should_send();
  send_export_progress(*job.state, job.id, count);

  const std::size_t held = cursor->held_rows.size();
  const bool from_host = cursor->is_open();
  if (from_host) {
    const SqlSessionRef session = sql_session(*job.state, cursor->session);
    // Rows read from the host past the held ones exist only in the new file: when the export
    // does not finish they are gone, and the cursor says so from now on.
    auto unfinished = [&](rpc::RpcError error) -> rpc::HandlerResult {
      // Locks the SQL session while the cursor is already locked. Code that takes both locks in
      // the opposite order could deadlock with this.
      release_cursor(*session->lock_anyway(), *cursor);
      cursor->incomplete = unfinished_export_text(held);
      return std::unexpected(std::move(error));
    };
    for (;;) {
      // Looked at before each fetch, so a cancel that arrives while a page is being written stops
      // the next request. The flag also goes to fetch_page, which can report a cancel during the
      // fetch.
      if (job.cancel->load()) return unfinished(export_cancelled_error(job.id, count));
      auto page = fetch_page(*job.state, cursor->session, session, cursor->epoch, *cursor->host_cursor, kExportPage,
                             job.cancel.get());
      if (!page) return unfinished(std::move(page.error()));
      // The rows of a page are written and counted before its cancelled mark is looked at, so the
      // count in the cancel error includes them.
      for (const ipc::SqlRow& row : page->rows) {
        if (auto w = write_csv_row(writer, row); !w) return unfinished(write_failed(w.error()));
        ++count;
      }
      if (throttle.should_send()) send_export_progress(*job.state, job.id, count);
      if (page->cancelled) {
        // The host ended the cursor with the cancel: only the statement is left to free.
        cursor->host_cursor.reset();
        return unfinished(export_cancelled_error(job.id, count));
      }
      // A host that sends an empty page without ending the result would keep the export asking
      // forever; that page ends it.
      if (page->end || page->rows.empty()) break;
    }
    // The writer may still hold up to 8192 bytes. Committing before the flush would replace the
    // target with a file that lacks its last rows.
    if (auto w = writer.flush(); !w) return unfinished(write_failed(w.error()));
    if (auto committed = file.commit(); !committed) return unfinished(std::move(committed.error()));
    release_cursor(*session->lock_anyway(), *cursor);
    // With 100 rows held and 350 written, exported_count becomes 250 and later exports are refused
    // with the target's name. When the host had nothing more, the held rows are the whole result
    // and no mark is needed.
    if (count > held) {
      cursor->exported_count = count - held;
      cursor->export_target = p.to;
    }
  } else {
    // Nothing was read from the host on this path, so a failure leaves the cursor as it was and
    // the export can be tried again.
    if (auto w = writer.flush(); !w) return std::unexpected(write_failed(w.error()));
    if (auto committed = file.commit(); !committed) return std::unexpected(std::move(committed.error()));
  }
  // Sent without asking the throttle, so the final count is reported even right after another
  // report.
  send_export_progress(*job.state, job.id, count);
  return json::Value::object({{"rows", json::Value(count)}});
}

void sql_export(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_export_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // The id is copied, not moved, because the whole of p goes into the job below.
  auto registration = state->cancels->register_id("e", p->run);
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  const std::string id = registration->id();
  auto owned = std::make_shared<CancelRegistry::Registration>(std::move(*registration));
  ExportJob job{std::move(*p), id, state, owned->flag()};
  spawn_worker("sql export " + id, ReplyGuard(std::move(responder)), [owned, job = std::move(job)](ReplyGuard& guard) {
    rpc::HandlerResult outcome = run_export(job);
    // The id is freed before the answer goes out, so a client that reuses it on receiving the
    // answer does not find it still taken.
    owned->release();
    finish_worker(guard, std::move(outcome));
  });
}

} // namespace codehost::sql
