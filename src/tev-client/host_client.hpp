// The host client object: one host session behind the HostBackend interface and its five area
// interfaces.
#pragma once

#include "tev-client/host_backend.hpp"
#include "tev-client/host_session.hpp"

namespace tev {

class HostClient final : public HostBackend,
                         public DevelopmentInterface,
                         public IfsInterface,
                         public CommandInterface,
                         public SqlInterface,
                         public WorkInterface {
public:
  explicit HostClient(HostSettings settings) : session_(std::move(settings)) {}

  std::expected<std::string, HostError> sign_on(std::string_view user, std::string_view password) override;
  std::expected<std::string, HostError> change_password(std::string_view user, std::string_view old_password,
                                                        std::string_view new_password) override;
  std::expected<HostInfo, HostError> system_info() override;
  std::expected<std::optional<JobInfo>, HostError> job_info() override;
  std::expected<void, HostError> sign_off() override;
  std::expected<bool, HostError> reconnect() override;
  bool is_alive() override { return session_.is_alive(); }

  // SqlInterface (host_client_sql.cpp).
  std::expected<std::unique_ptr<SqlConnection>, HostError> open_sql_connection() override;
  std::expected<ListPage<SchemaItem>, HostError> list_schemas(const SchemaQuery& query) override;
  std::expected<ListPage<TableItem>, HostError> list_tables(const TableQuery& query) override;
  std::expected<std::vector<SqlColumn>, HostError> list_columns(std::string_view schema, std::string_view table) override;
  std::expected<ListPage<RoutineItem>, HostError> list_routines(const RoutineQuery& query) override;
  std::expected<std::vector<IndexItem>, HostError> list_indexes(std::string_view schema, std::string_view table) override;

  DevelopmentInterface& development() override { return *this; }
  IfsInterface& ifs() override { return *this; }
  CommandInterface& command() override { return *this; }
  SqlInterface& sql() override { return *this; }
  WorkInterface& work() override { return *this; }

  HostSession& session() { return session_; }

private:
  HostSession session_;
};

} // namespace tev
