// The host client object: one host session behind the HostBackend interface and its five area
// interfaces.
#pragma once

#include "tev-client/session/host_backend.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/work/watch_registry.hpp"

namespace tev {

class HostClient final : public HostBackend,
                         public DevelopmentInterface,
                         public IfsInterface,
                         public CommandInterface,
                         public SqlInterface,
                         public WorkInterface {
public:
  explicit HostClient(HostSettings settings) : session_(std::move(settings)) { session_.set_watches(&watches_); }

  std::expected<std::string, HostError> sign_on(std::string_view user, std::string_view password) override;
  std::expected<std::string, HostError> change_password(std::string_view user, std::string_view old_password,
                                                        std::string_view new_password) override;
  std::expected<HostInfo, HostError> system_info() override;
  std::expected<std::optional<JobInfo>, HostError> job_info() override;
  std::expected<void, HostError> sign_off() override;
  std::expected<bool, HostError> reconnect() override;
  bool is_alive() override { return session_.is_alive(); }

  // DevelopmentInterface (host_client_develop.cpp).
  std::expected<HostLibraryList, HostError> get_library_list() override;
  std::expected<HostLibraryList, HostError> set_library_list(const LibraryListUpdate& update) override;
  std::expected<ListPage<LibraryEntry>, HostError> list_libraries(const LibraryFilter& filter) override;
  std::expected<ListPage<ObjectEntry>, HostError> list_objects(const ObjectFilter& filter) override;
  std::expected<std::vector<ObjectProperty>, HostError> describe_object(const ipc::ObjectName& object,
                                                                        std::string_view type) override;
  std::expected<ListPage<MemberEntry>, HostError> list_members(const MemberFilter& filter) override;
  std::expected<MemberContent, HostError> read_member(const MemberName& member, bool lock) override;
  std::expected<std::uint32_t, HostError> write_member(const MemberName& member, const std::vector<SourceLine>& lines,
                                                       const WriteOptions& options) override;
  std::expected<void, HostError> unlock_member(const MemberName& member) override;
  std::expected<void, HostError> create_member(const MemberName& member, std::string_view type,
                                               std::string_view text) override;
  std::expected<void, HostError> copy_member(const MemberName& from, const MemberName& to, bool replace) override;
  std::expected<void, HostError> rename_member(const MemberName& member, std::string_view new_name) override;
  std::expected<void, HostError> delete_member(const MemberName& member) override;
  std::expected<void, HostError> change_member(const MemberName& member, const std::optional<std::string>& type,
                                               const std::optional<std::string>& text) override;

  // IfsInterface (host_client_ifs.cpp).
  std::expected<std::vector<IfsEntry>, HostError> list_directory(std::string_view path,
                                                                 std::string_view pattern) override;
  std::expected<IfsEntry, HostError> get_info(std::string_view path) override;
  std::expected<IfsInfo, HostError> get_info_with_change(std::string_view path) override;
  std::expected<IfsInfo, HostError> get_info_following_link(std::string_view path) override;
  std::expected<ResolvedEntry, HostError> follow_link(std::string_view directory, const IfsEntry& entry) override;
  std::expected<void, HostError> create_directory(std::string_view path, bool parents) override;
  std::expected<void, HostError> delete_path(std::string_view path) override;
  std::expected<void, HostError> rename_path(std::string_view from, std::string_view to, bool replace) override;
  std::expected<void, HostError> copy_path(std::string_view from, std::string_view to, bool replace) override;
  std::expected<std::uint64_t, HostError> resume_point(std::string_view path, std::uint64_t local_size) override;
  std::expected<PendingReply, HostError> send_read_file(const ReadFileRequest& request) override;
  std::expected<PendingReply, HostError> send_write_file(const WriteFileRequest& request) override;

  // SqlInterface (host_client_sql.cpp).
  std::expected<std::unique_ptr<SqlConnection>, HostError> open_sql_connection() override;
  std::expected<ListPage<SchemaItem>, HostError> list_schemas(const SchemaQuery& query) override;
  std::expected<ListPage<TableItem>, HostError> list_tables(const TableQuery& query) override;
  std::expected<std::vector<SqlColumn>, HostError> list_columns(std::string_view schema, std::string_view table) override;
  std::expected<ListPage<RoutineItem>, HostError> list_routines(const RoutineQuery& query) override;
  std::expected<std::vector<IndexItem>, HostError> list_indexes(std::string_view schema, std::string_view table) override;

  // CommandInterface (host_client_work.cpp).
  std::expected<PendingReply, HostError> run_command(std::string_view command) override;
  std::expected<PendingReply, HostError> check_command(std::string_view command) override;
  std::expected<PendingReply, HostError> compile(std::string_view command) override;
  std::expected<ListPage<JobLogEntry>, HostError> job_log(const JobLogRequest& request) override;
  Duration reply_timeout() const override { return session_.settings().connect.reply_timeout; }

  // WorkInterface (host_client_work.cpp).
  std::expected<std::vector<JobEntry>, HostError> list_jobs(std::string_view user, std::optional<JobState> state) override;
  std::expected<void, HostError> hold_job(const ipc::JobId& job) override;
  std::expected<void, HostError> release_job(const ipc::JobId& job) override;
  std::expected<void, HostError> end_job(const EndJobRequest& request) override;
  std::expected<std::vector<ipc::SpooledFile>, HostError> list_spooled_files(const SpoolFilter& filter) override;
  std::expected<std::vector<OutputQueueItem>, HostError> list_output_queues(std::string_view library) override;
  std::expected<PendingReply, HostError> read_spooled_file(const SpoolReadRequest& request) override;
  std::expected<PendingReply, HostError> spooled_file_action(const SpoolAction& action) override;
  std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(const MessagePageRequest& request) override;
  std::expected<void, HostError> reply_message(const ReplyMessageRequest& request) override;
  std::expected<void, HostError> remove_messages(const RemoveMessagesRequest& request) override;
  std::expected<std::optional<ipc::MessageKey>, HostError> send_message(const SendMessageRequest& request) override;
  std::expected<bool, HostError> can_read_queue(const ipc::MessageQueue& queue) override;
  std::expected<void, HostError> watch_target(const WatchTarget& target) override;
  std::expected<void, HostError> unwatch_target(const WatchTarget& target) override;
  std::vector<WatchEvent> take_pending_events() override;

  DevelopmentInterface& development() override { return *this; }
  IfsInterface& ifs() override { return *this; }
  CommandInterface& command() override { return *this; }
  SqlInterface& sql() override { return *this; }
  WorkInterface& work() override { return *this; }

  HostSession& session() { return session_; }
  const WatchRegistry& watches() const { return watches_; }

private:
  WatchRegistry watches_; // before the session, which points at it
  HostSession session_;
};

} // namespace tev
