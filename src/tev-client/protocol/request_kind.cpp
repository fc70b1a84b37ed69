#include "tev-client/protocol/request_kind.hpp"

#include <array>

namespace tev {

namespace {
using S = Service;
// Indexed by kind: name, service, opcode, lowest TEV version, cancelled on time-out.
constexpr std::array<RequestKindInfo, kRequestKindCount> kKinds{{
    {"Hello", S::Connection, 1, 1, true}, // 0
    {"Ping", S::Connection, 2, 1, true}, // 1
    {"SignOn", S::SignOn, 1, 1, true}, // 2
    {"ChangePassword", S::SignOn, 2, 1, true}, // 3
    {"Resume", S::SignOn, 3, 1, true}, // 4
    {"SignOff", S::SignOn, 4, 1, true}, // 5
    {"SystemInfo", S::System, 1, 1, true}, // 6
    {"TelnetTicket", S::SignOn, 5, 2, true}, // 7
    {"PasswordStatus", S::SignOn, 6, 2, true}, // 8
    {"RunCommand", S::Command, 1, 2, false}, // 9
    {"CheckCommand", S::Command, 2, 2, true}, // 10
    {"DescribeCommand", S::Command, 3, 2, true}, // 11
    {"ListSpooledFiles", S::Spool, 1, 3, true}, // 12
    {"ReadSpooledFile", S::Spool, 2, 3, false}, // 13
    {"HoldSpooledFile", S::Spool, 3, 3, true}, // 14
    {"ReleaseSpooledFile", S::Spool, 4, 3, true}, // 15
    {"DeleteSpooledFile", S::Spool, 5, 3, true}, // 16
    {"MoveSpooledFile", S::Spool, 6, 3, true}, // 17
    {"ListOutputQueues", S::Spool, 7, 3, true}, // 18
    {"Attach", S::SignOn, 7, 4, true}, // 19
    {"SetOptions", S::Sql, 1, 4, true}, // 20
    {"Prepare", S::Sql, 2, 4, true}, // 21
    {"Execute", S::Sql, 3, 4, false}, // 22
    {"Fetch", S::Sql, 4, 4, false}, // 23
    {"CloseCursor", S::Sql, 5, 4, true}, // 24
    {"Release", S::Sql, 6, 4, true}, // 25
    {"Commit", S::Sql, 7, 4, false}, // 26
    {"Rollback", S::Sql, 8, 4, false}, // 27
    {"ListSchemas", S::Sql, 9, 4, true}, // 28
    {"ListTables", S::Sql, 10, 4, true}, // 29
    {"ListColumns", S::Sql, 11, 4, true}, // 30
    {"JobInfo", S::Connection, 3, 4, true}, // 31
    {"ListDirectory", S::Ifs, 1, 5, true}, // 32
    {"GetInfo", S::Ifs, 2, 5, true}, // 33
    {"ReadFile", S::Ifs, 3, 5, true}, // 34
    {"WriteFile", S::Ifs, 4, 5, true}, // 35
    {"CreateDirectory", S::Ifs, 5, 5, true}, // 36
    {"Delete", S::Ifs, 6, 5, true}, // 37
    {"Rename", S::Ifs, 7, 5, true}, // 38
    {"Copy", S::Ifs, 8, 5, true}, // 39
    {"ListMessages", S::Messages, 1, 6, true}, // 40
    {"ReplyMessage", S::Messages, 2, 6, true}, // 41
    {"RemoveMessages", S::Messages, 3, 6, true}, // 42
    {"SendMessage", S::Messages, 4, 6, true}, // 43
    {"WatchQueue", S::Messages, 5, 6, true}, // 44
    {"UnwatchQueue", S::Messages, 6, 6, true}, // 45
    {"WatchSpool", S::Spool, 8, 6, true}, // 46
    {"UnwatchSpool", S::Spool, 9, 6, true}, // 47
    {"Stat", S::Ifs, 9, 6, true}, // 48
    {"ListSubsystems", S::Manage, 1, 7, true}, // 49
    {"StartSubsystem", S::Manage, 2, 7, true}, // 50
    {"EndSubsystem", S::Manage, 3, 7, true}, // 51
    {"GetSystemValues", S::Manage, 4, 7, true}, // 52
    {"SetSystemValue", S::Manage, 5, 7, true}, // 53
    {"ListPtfs", S::Manage, 6, 7, true}, // 54
    {"ListDiskUnits", S::Manage, 7, 7, true}, // 55
    {"ListHardwareResources", S::Manage, 8, 7, true}, // 56
    {"IplStatus", S::Manage, 9, 7, true}, // 57
    {"PowerDown", S::Manage, 10, 7, true}, // 58
    {"GetLibraryList", S::Develop, 1, 8, true}, // 59
    {"SetLibraryList", S::Develop, 2, 8, true}, // 60
    {"ListLibraries", S::Develop, 3, 8, true}, // 61
    {"ListObjects", S::Develop, 4, 8, true}, // 62
    {"DescribeObject", S::Develop, 5, 8, true}, // 63
    {"ListMembers", S::Develop, 6, 8, true}, // 64
    {"ReadMember", S::Develop, 7, 8, true}, // 65
    {"WriteMember", S::Develop, 8, 8, true}, // 66
    {"UnlockMember", S::Develop, 9, 8, true}, // 67
    {"CreateMember", S::Develop, 10, 8, true}, // 68
    {"CopyMember", S::Develop, 11, 8, true}, // 69
    {"RenameMember", S::Develop, 12, 8, true}, // 70
    {"DeleteMember", S::Develop, 13, 8, true}, // 71
    {"ChangeMember", S::Develop, 14, 8, true}, // 72
    {"Compile", S::Develop, 15, 8, false}, // 73
    {"ListJobs", S::Jobs, 1, 8, true}, // 74
    {"JobLog", S::Jobs, 2, 8, true}, // 75
    {"HoldJob", S::Jobs, 3, 8, true}, // 76
    {"ReleaseJob", S::Jobs, 4, 8, true}, // 77
    {"EndJob", S::Jobs, 5, 8, true}, // 78
    {"ListRoutines", S::Sql, 12, 8, true}, // 79
    {"ListIndexes", S::Sql, 13, 8, true}, // 80
    {"DebugStart", S::Debug, 1, 9, true}, // 81
    {"DebugEnd", S::Debug, 2, 9, true}, // 82
    {"AddProgram", S::Debug, 3, 9, true}, // 83
    {"SetBreakpoints", S::Debug, 4, 9, true}, // 84
    {"DebugResume", S::Debug, 5, 9, true}, // 85
    {"Stack", S::Debug, 6, 9, true}, // 86
    {"Variables", S::Debug, 7, 9, true}, // 87
    {"Eval", S::Debug, 8, 9, true}, // 88
    {"SetServiceEntry", S::Debug, 9, 9, true}, // 89
    {"RemoveServiceEntry", S::Debug, 10, 9, true}, // 90
}};
static_assert(kKinds.back().name == "RemoveServiceEntry");
static_assert(static_cast<std::size_t>(RequestKind::RemoveServiceEntry) == kRequestKindCount - 1);
} // namespace

const RequestKindInfo& request_kind_info(RequestKind kind) { return kKinds.at(static_cast<std::size_t>(kind)); }

} // namespace tev
