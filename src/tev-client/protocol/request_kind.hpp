// The kinds of host request. A kind fixes the frame's service and operation code, the lowest
// TEV protocol version that offers it, whether a request that timed out is cancelled, and the
// name used in log lines and in the version error.
#pragma once

#include <cstdint>
#include <string_view>

#include "tev-client/protocol/service.hpp"

namespace tev {

enum class RequestKind : std::uint8_t {
  Hello, Ping, SignOn, ChangePassword, Resume, SignOff, SystemInfo, TelnetTicket, PasswordStatus,
  RunCommand, CheckCommand, DescribeCommand,
  ListSpooledFiles, ReadSpooledFile, HoldSpooledFile, ReleaseSpooledFile, DeleteSpooledFile,
  MoveSpooledFile, ListOutputQueues,
  Attach, SetOptions, Prepare, Execute, Fetch, CloseCursor, Release, Commit, Rollback, ListSchemas,
  ListTables, ListColumns, JobInfo,
  ListDirectory, GetInfo, ReadFile, WriteFile, CreateDirectory, Delete, Rename, Copy,
  ListMessages, ReplyMessage, RemoveMessages, SendMessage, WatchQueue, UnwatchQueue, WatchSpool,
  UnwatchSpool, Stat,
  ListSubsystems, StartSubsystem, EndSubsystem, GetSystemValues, SetSystemValue, ListPtfs,
  ListDiskUnits, ListHardwareResources, IplStatus, PowerDown,
  GetLibraryList, SetLibraryList, ListLibraries, ListObjects, DescribeObject, ListMembers,
  ReadMember, WriteMember, UnlockMember, CreateMember, CopyMember, RenameMember, DeleteMember,
  ChangeMember, Compile, ListJobs, JobLog, HoldJob, ReleaseJob, EndJob, ListRoutines, ListIndexes,
  DebugStart, DebugEnd, AddProgram, SetBreakpoints, DebugResume, Stack, Variables, Eval,
  SetServiceEntry, RemoveServiceEntry,
};

inline constexpr std::size_t kRequestKindCount = 91;

struct RequestKindInfo {
  std::string_view name;
  Service service;
  std::uint16_t opcode;
  std::uint16_t min_version;
  // False for the kinds that may run as long as the host needs (commands, compiles, SQL
  // execution, fetches, commits, spooled-file reads): a time-out of one of those is only logged.
  bool cancel_on_timeout;
};

const RequestKindInfo& request_kind_info(RequestKind kind);

inline std::string_view kind_name(RequestKind kind) { return request_kind_info(kind).name; }

} // namespace tev
