/*
 * Plays a database server from canned data: requests are decoded, looked up in an in-memory model
 * and answered with reply frames, and no SQL is ever parsed or run. A connection attaches with a
 * session token first; then a statement goes through Prepare, Execute and, when it has columns,
 * Fetch, linked by numbers handed out per connection. Catalogue lists are served from the same
 * model without looking at the attachment. One mutex guards the model and the attached
 * connections, and the model also collects executions, options, commits and rollbacks for tests to
 * read.
 */
#include "testhost/sql_area.hpp"

#include <algorithm>
#include <cctype>

#include "ipc/wire.hpp"
#include "tev-client/protocol/list_page.hpp"

namespace testhost {

namespace {

using tev::RequestKind;
using tev::Status;

// Makes the key under which statement texts are stored and looked up: "  select 1 " becomes
// "SELECT 1". Blanks inside the text stay, so two spaces between words give a different key, and
// quoted literals are uppercased too.
std::string folded(std::string_view text) {
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  auto end = text.find_last_not_of(" \t\r\n");
  std::string out(text.substr(begin, end - begin + 1));
  // toupper needs a value in the unsigned char range; a plain char above 0x7F may be negative.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// SQL LIKE: "%" any run of characters, "_" one character, anything else itself.
bool like(std::string_view text, std::string_view pattern) {
  // An exhausted pattern matches only exhausted text, so an empty pattern selects nothing but an
  // empty name. Letter case counts here, unlike in statement texts.
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '%') {
    // Tries every length for the run, including none and the whole rest, hence the <=. With
    // "EVERY%" the run after "EVERY" may be "", "_KIND" or "L1".
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (like(text.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (text.empty()) return false;
  if (pattern[0] != '_' && pattern[0] != text[0]) return false;
  return like(text.substr(1), pattern.substr(1));
}

template <class T> std::vector<tev::Frame> ok(const tev::Frame& request, const T& value) {
  auto bytes = ipc::encode_record(value);
  return reply_to(request, Status::Ok, bytes.bytes());
}

std::vector<tev::Frame> status(const tev::Frame& request, Status s) { return reply_to(request, s); }

// Gives nothing when the payload does not decode as T; the handlers turn that into InvalidRequest.
template <class T> std::optional<T> read(const tev::Frame& request) {
  auto value = ipc::decode_record<T>(request.payload.bytes());
  if (!value) return std::nullopt;
  return std::move(*value);
}

// The total counts all matches, not just those on the page, so a client can tell whether more
// follow. With 5 matches, offset 3 and limit 10 the page holds 2 items and total 5; an offset past
// the end gives no items but still the total.
template <class T> tev::ListPage<T> page_of(const std::vector<T>& matches, std::uint32_t offset, std::uint32_t limit) {
  tev::ListPage<T> page;
  page.total = static_cast<std::uint32_t>(matches.size());
  for (std::size_t i = offset; i < matches.size() && page.items.size() < limit; ++i) page.items.push_back(matches[i]);
  return page;
}

// An empty list of kinds is no filter: it lets every kind through.
template <class Kind> bool kind_wanted(const std::vector<Kind>& kinds, Kind kind) {
  return kinds.empty() || std::ranges::find(kinds, kind) != kinds.end();
}

// The name fills the first two fields of the column alike.
tev::SqlColumn column(std::string name, std::string type, std::uint32_t length, std::uint16_t scale = 0,
                      bool nullable = true, std::uint16_t ccsid = 0) {
  return tev::SqlColumn{name, name, std::move(type), length, scale, nullable, ccsid};
}

} // namespace

// The statement keys are written as plain text here; the SqlArea constructor folds them before any
// lookup.
SqlModel SqlModel::demo() {
  SqlModel m;
  using V = ipc::SqlValue;
  CannedStatement every;
  every.columns = {column("ID", "BIGINT", 8, 0, false), column("NAME", "VARCHAR", 40, 0, true, 37),
                   column("CODE", "CHAR", 4, 0, true, 37),   column("NOTE", "CLOB", 1024, 0, true, 1208),
                   column("DATA", "VARBINARY", 16, 0, true, 65535), column("DAY", "DATE", 10),
                   column("AT", "TIME", 8),                   column("STAMP", "TIMESTAMP", 26, 12),
                   column("OK", "BOOLEAN", 1),                column("GONE", "INTEGER", 4)};
  // Each row needs one value per column, in column order. The first row holds ordinary values, the
  // second empty, zero and negative ones, and the third nulls everywhere but in ID, which is not
  // nullable. CHAR values are padded to their length of 4.
  every.rows = {
      {V{V::Integer{1}}, V{V::Text{2, "Ada"}}, V{V::Text{3, "A1  "}}, V{V::Text{4, "first note \xC3\xA9"}},
       V{V::Binary{{0x00, 0xFF, 0x10}}}, V{V::Date{1'700'006'400'000}}, V{V::Time{45'296'000}},
       V{V::Timestamp{1'700'000'000'123, 456'000'000}}, V{V::Boolean{true}}, V{V::Null{}}},
      {V{V::Integer{-2}}, V{V::Text{2, ""}}, V{V::Text{3, "B2  "}}, V{V::Text{4, "second"}}, V{V::Binary{{}}},
       V{V::Date{0}}, V{V::Time{0}}, V{V::Timestamp{0, 0}}, V{V::Boolean{false}}, V{V::Null{}}},
      {V{V::Integer{3}}, V{V::Null{}}, V{V::Null{}}, V{V::Null{}}, V{V::Null{}}, V{V::Null{}}, V{V::Null{}},
       V{V::Null{}}, V{V::Null{}}, V{V::Null{}}},
  };
  m.statements["SELECT * FROM DEMO.EVERY_KIND"] = every;

  // With no columns, Execute opens no cursor and reports only the count. The rows of EVERY_KIND
  // stay as they are whatever is executed.
  CannedStatement update;
  update.parameters = {column("NAME", "VARCHAR", 40, 0, true, 37)};
  update.rows_affected = 3;
  m.statements["UPDATE DEMO.EVERY_KIND SET NAME = ?"] = update;
  m.statements["DELETE FROM DEMO.EVERY_KIND"] = CannedStatement{.rows_affected = 3};
  m.statements["CREATE TABLE DEMO.NEW_TABLE (ID INTEGER)"] = CannedStatement{};

  CannedStatement missing;
  missing.failure = tev::SqlFailure{"42704", -204, 1};
  missing.message = tev::ServerMessage{"SQL0204", 30, {}, "MISSING in DEMO type *FILE not found.", ""};
  m.statements["SELECT * FROM DEMO.MISSING"] = missing;

  // Prepare succeeds for this text; Execute answers Cancelled at once rather than blocking.
  CannedStatement slow;
  slow.cancelled = true;
  m.statements["CALL DEMO.WAIT_FOREVER()"] = slow;

  m.catalog.schemas = {{"DEMO", "Demonstration data"}, {"QGPL", "General purpose library"}, {"QSYS2", "Catalog views"}};
  m.catalog.tables = {{"DEMO", "EVERY_KIND", tev::TableKind::Table, "One column of every kind"},
                      {"DEMO", "EVERY_VIEW", tev::TableKind::View, "A view over it"},
                      {"DEMO", "EVERY_ALIAS", tev::TableKind::Alias, ""},
                      {"DEMO", "QSRC", tev::TableKind::PhysicalFile, "Source file"},
                      {"DEMO", "EVERYL1", tev::TableKind::LogicalFile, "By name"}};
  // ListIndexes depends on this entry as well, since it ties indexes to a table through its
  // columns. The other tables have no entry, so ListColumns answers NotFound for them.
  m.catalog.columns[{"DEMO", "EVERY_KIND"}] = every.columns;
  m.catalog.routines = {{"DEMO", "WAIT_FOREVER", "WAIT_00001", tev::RoutineKind::Procedure, "Never ends"},
                        {"DEMO", "DOUBLE_IT", "DOUBLE_IT", tev::RoutineKind::Function, "Twice the value"}};
  m.catalog.indexes = {{"DEMO", "EVERY_KIND_PK", true, {"ID"}}, {"DEMO", "EVERY_KIND_NAME", false, {"NAME", "CODE"}}};
  return m;
}

// Map keys cannot be altered in place, so the statements move to a new map under their folded
// texts. When two texts fold alike, the later one in the old map's order wins.
SqlArea::SqlArea(SqlModel model, SessionLookup sessions) : model_(std::move(model)), sessions_(std::move(sessions)) {
  std::map<std::string, CannedStatement> keyed;
  for (auto& [text, canned] : model_.statements) keyed[folded(text)] = std::move(canned);
  model_.statements = std::move(keyed);
}

// The edit runs with the lock held, so it must not call back into this SqlArea, which would
// deadlock. Folding again afterwards lets it add statements under any spelling. Statements already
// prepared keep their own copy and do not see the change.
void SqlArea::change(const std::function<void(SqlModel&)>& edit) {
  std::lock_guard l(lock_);
  edit(model_);
  std::map<std::string, CannedStatement> keyed;
  for (auto& [text, canned] : model_.statements) keyed[folded(text)] = std::move(canned);
  model_.statements = std::move(keyed);
}

SqlModel SqlArea::model() const {
  std::lock_guard l(lock_);
  return model_;
}

// An attached connection that has sent no SetOptions yet gives default options, not nothing.
std::optional<tev::SqlOptions> SqlArea::options_on(std::size_t connection) const {
  std::lock_guard l(lock_);
  auto found = attached_.find(connection);
  if (found == attached_.end()) return std::nullopt;
  return found->second.options;
}

void SqlArea::ended(std::size_t connection) {
  std::lock_guard l(lock_);
  attached_.erase(connection);
}

// An empty optional means the request is not answered here. Attach and the catalogue lists go out
// before the lock below because their handlers take the same non-recursive mutex themselves.
std::optional<std::vector<tev::Frame>> SqlArea::answer(std::size_t connection, RequestKind kind,
                                                       const tev::Frame& request) {
  switch (kind) {
  case RequestKind::Attach: return attach(connection, request);
  case RequestKind::ListSchemas:
  case RequestKind::ListTables:
  case RequestKind::ListColumns:
  case RequestKind::ListRoutines:
  case RequestKind::ListIndexes: return catalogue(kind, request);
  default: break;
  }
  // Held until the reply is built, because the statement handler works on a reference into the
  // attached connections and on the model.
  std::lock_guard l(lock_);
  auto job = attached_.find(connection);
  if (kind == RequestKind::JobInfo) {
    if (job == attached_.end()) return std::nullopt; // the signed-on session's own job
    return ok(request, model_.job);
  }
  if (request.service != tev::Service::Sql) return std::nullopt;
  if (job == attached_.end()) return status(request, Status::NotSignedOn);
  return statement_request(job->second, connection, kind, request);
}

// Attaching again on the same connection replaces its whole state: options, statements and cursors
// are gone and numbering restarts at 1.
std::vector<tev::Frame> SqlArea::attach(std::size_t connection, const tev::Frame& request) {
  auto raw = request.payload.bytes();
  if (raw.size() != tev::SessionToken::kSize) return status(request, Status::InvalidRequest);
  tev::SessionToken token(raw.first<tev::SessionToken::kSize>());
  // Asked before the lock is taken, so the lookup never runs while this area is locked.
  auto user = sessions_(token);
  if (!user) return status(request, Status::SessionExpired);
  std::lock_guard l(lock_);
  Attached job;
  job.user = *user;
  attached_[connection] = std::move(job);
  tev::SignOnRecord record;
  record.token = token;
  record.number = 2;
  record.user = *user;
  record.description = "attached";
  return ok(request, record);
}

std::vector<tev::Frame> SqlArea::catalogue(RequestKind kind, const tev::Frame& request) {
  std::lock_guard l(lock_);
  const SqlCatalog& c = model_.catalog;
  switch (kind) {
  case RequestKind::ListSchemas: {
    auto q = read<tev::SchemaQuery>(request);
    if (!q) return status(request, Status::InvalidRequest);
    std::vector<tev::SchemaItem> matches;
    for (const auto& s : c.schemas)
      if (like(s.name, q->pattern)) matches.push_back(s);
    return ok(request, page_of(matches, q->offset, q->limit));
  }
  case RequestKind::ListTables: {
    auto q = read<tev::TableQuery>(request);
    if (!q) return status(request, Status::InvalidRequest);
    std::vector<tev::TableItem> matches;
    for (const auto& t : c.tables)
      if (t.schema == q->schema && like(t.name, q->pattern) && kind_wanted(q->kinds, t.kind)) matches.push_back(t);
    return ok(request, page_of(matches, q->offset, q->limit));
  }
  case RequestKind::ListRoutines: {
    auto q = read<tev::RoutineQuery>(request);
    if (!q) return status(request, Status::InvalidRequest);
    std::vector<tev::RoutineItem> matches;
    for (const auto& r : c.routines)
      if (r.schema == q->schema && like(r.name, q->pattern) && kind_wanted(q->kinds, r.kind)) matches.push_back(r);
    return ok(request, page_of(matches, q->offset, q->limit));
  }
  case RequestKind::ListColumns: {
    auto q = read<tev::TableName>(request);
    if (!q) return status(request, Status::InvalidRequest);
    auto found = c.columns.find({q->schema, q->table});
    if (found == c.columns.end()) return status(request, Status::NotFound);
    return ok(request, found->second);
  }
  // ListIndexes, the one remaining kind that answer() passes on. Its reply is a plain list without
  // paging, and a table with no known columns gets an empty list, not NotFound.
  default: {
    auto q = read<tev::TableName>(request);
    if (!q) return status(request, Status::InvalidRequest);
    std::vector<tev::IndexItem> matches;
    for (const auto& i : c.indexes) {
      // An index belongs to the table whose columns it names.
      auto table = c.columns.find({q->schema, q->table});
      if (i.schema != q->schema || table == c.columns.end()) continue;
      bool on_table = std::ranges::all_of(i.columns, [&](const std::string& name) {
        return std::ranges::any_of(table->second, [&](const tev::SqlColumn& col) { return col.name == name; });
      });
      if (on_table) matches.push_back(i);
    }
    return ok(request, matches);
  }
  }
}

// The caller must hold the lock: job refers into the attached connections, and the model is read
// and written here.
std::vector<tev::Frame> SqlArea::statement_request(Attached& job, std::size_t connection, RequestKind kind,
                                                   const tev::Frame& request) {
  ipc::Reader r(request.payload.bytes());
  switch (kind) {
  case RequestKind::SetOptions: {
    auto options = read<tev::SqlOptions>(request);
    if (!options) return status(request, Status::InvalidRequest);
    // Checked before anything is stored, so a refused request leaves the earlier options in force
    // and is not recorded.
    if (options->default_schema && std::ranges::find(model_.refused_schemas, *options->default_schema) !=
                                       model_.refused_schemas.end())
      return refusal(request, Status::NotAuthorized, "CPF9802", "Not authorized to " + *options->default_schema + ".");
    job.options = *options;
    model_.options_set.emplace_back(connection, *options);
    return status(request, Status::Ok);
  }
  case RequestKind::Prepare: {
    auto sql = read<std::string>(request);
    if (!sql) return status(request, Status::InvalidRequest);
    auto canned = model_.statements.find(folded(*sql));
    // A text without a canned answer fails as a syntax error would, with -104; a canned failure
    // replaces both that code and the message.
    if (canned == model_.statements.end() || canned->second.failure) {
      tev::SqlFailure failure{"42601", -104, std::nullopt};
      std::optional<tev::ServerMessage> message =
          tev::ServerMessage{"SQL0104", 30, {}, "Token was not valid.", ""};
      if (canned != model_.statements.end()) {
        failure = *canned->second.failure;
        message = canned->second.message;
      }
      auto bytes = ipc::encode_record(failure);
      auto frames = reply_to(request, Status::SqlError, bytes.bytes());
      frames.back().message = std::move(message);
      return frames;
    }
    std::uint32_t id = job.next_statement++;
    // The text is kept as the client sent it, unfolded, and shows up that way in the recorded
    // executions.
    job.statements[id] = Prepared{*sql, canned->second};
    return ok(request, tev::PreparedStatement{id, canned->second.columns, canned->second.parameters});
  }
  case RequestKind::Execute: {
    auto execute = read<tev::ExecuteRequest>(request);
    if (!execute) return status(request, Status::InvalidRequest);
    auto statement = job.statements.find(execute->statement);
    if (statement == job.statements.end()) return status(request, Status::NotFound);
    // Recorded before the cancelled check, so a cancelled execution is seen too; one with an
    // unknown statement number is not.
    model_.executions.push_back(ExecutionSeen{connection, statement->second.sql, execute->rows});
    const CannedStatement& canned = statement->second.canned;
    if (canned.cancelled) return status(request, Status::Cancelled);
    tev::ExecuteReply reply{canned.rows_affected, std::nullopt};
    if (!canned.columns.empty()) {
      reply.cursor = job.next_cursor++;
      // The cursor holds the statement's number and its own position, not the rows, so several
      // cursors on one statement advance independently.
      job.cursors[*reply.cursor] = Cursor{execute->statement, 0};
    }
    auto frames = ok(request, reply);
    frames.back().message = canned.message;
    return frames;
  }
  case RequestKind::Fetch: {
    auto fetch = read<tev::FetchRequest>(request);
    if (!fetch) return status(request, Status::InvalidRequest);
    auto cursor = job.cursors.find(fetch->cursor);
    if (cursor == job.cursors.end()) return status(request, Status::NotFound);
    auto statement = job.statements.find(cursor->second.statement);
    // Release leaves the statement's cursors in place; fetching from one afterwards ends here.
    if (statement == job.statements.end()) return status(request, Status::NotFound);
    const CannedStatement& canned = statement->second.canned;
    if (canned.cursor_cancelled) return status(request, Status::Cancelled);
    tev::FetchReply reply;
    // A reference, so that the position moves on in the stored cursor and the next Fetch continues
    // there.
    std::size_t& next = cursor->second.next_row;
    while (next < canned.rows.size() && reply.rows.size() < fetch->max_rows) reply.rows.push_back(canned.rows[next++]);
    // The end is reported along with the last rows. With 3 rows and max_rows 2, the first Fetch
    // gives 2 rows and no end, the second 1 row and the end; a further one gives no rows and the
    // end again.
    reply.end = next >= canned.rows.size();
    return ok(request, reply);
  }
  case RequestKind::CloseCursor:
  case RequestKind::Release: {
    std::uint32_t id = r.u32();
    // The payload must be exactly one 32-bit number; a short one fails the read and a longer one
    // leaves bytes over.
    if (r.failed() || r.remaining() != 0) return status(request, Status::InvalidRequest);
    // The number is looked up among cursors or statements according to the kind. Closing or
    // releasing the same one twice gives NotFound the second time.
    bool removed = kind == RequestKind::CloseCursor ? job.cursors.erase(id) != 0 : job.statements.erase(id) != 0;
    return status(request, removed ? Status::Ok : Status::NotFound);
  }
  case RequestKind::Commit: ++model_.commits; return status(request, Status::Ok);
  case RequestKind::Rollback: ++model_.rollbacks; return status(request, Status::Ok);
  default: return status(request, Status::InvalidRequest);
  }
}

} // namespace testhost
