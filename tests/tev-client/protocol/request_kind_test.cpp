#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "tev-client/protocol/request_kind.hpp"

namespace {

using tev::RequestKind;

// The protocol's mapping by service: "opcode name (kind)", as the host documents it.
const char* kByService[] = {
    "Connection: 1 Hello (0), 2 Ping (1), 3 JobInfo (31)",
    "SignOn: 1 SignOn (2), 2 ChangePassword (3), 3 Resume (4), 4 SignOff (5), 5 TelnetTicket (7), "
    "6 PasswordStatus (8), 7 Attach (19)",
    "System: 1 SystemInfo (6)",
    "Command: 1 RunCommand (9), 2 CheckCommand (10), 3 DescribeCommand (11)",
    "Spool: 1 ListSpooledFiles (12), 2 ReadSpooledFile (13), 3 HoldSpooledFile (14), 4 ReleaseSpooledFile (15), "
    "5 DeleteSpooledFile (16), 6 MoveSpooledFile (17), 7 ListOutputQueues (18), 8 WatchSpool (46), "
    "9 UnwatchSpool (47)",
    "Sql: 1 SetOptions (20), 2 Prepare (21), 3 Execute (22), 4 Fetch (23), 5 CloseCursor (24), 6 Release (25), "
    "7 Commit (26), 8 Rollback (27), 9 ListSchemas (28), 10 ListTables (29), 11 ListColumns (30), "
    "12 ListRoutines (79), 13 ListIndexes (80)",
    "Ifs: 1 ListDirectory (32), 2 GetInfo (33), 3 ReadFile (34), 4 WriteFile (35), 5 CreateDirectory (36), "
    "6 Delete (37), 7 Rename (38), 8 Copy (39), 9 Stat (48)",
    "Messages: 1 ListMessages (40), 2 ReplyMessage (41), 3 RemoveMessages (42), 4 SendMessage (43), "
    "5 WatchQueue (44), 6 UnwatchQueue (45)",
    "Manage: 1 ListSubsystems (49), 2 StartSubsystem (50), 3 EndSubsystem (51), 4 GetSystemValues (52), "
    "5 SetSystemValue (53), 6 ListPtfs (54), 7 ListDiskUnits (55), 8 ListHardwareResources (56), "
    "9 IplStatus (57), 10 PowerDown (58)",
    "Develop: 1 GetLibraryList (59), 2 SetLibraryList (60), 3 ListLibraries (61), 4 ListObjects (62), "
    "5 DescribeObject (63), 6 ListMembers (64), 7 ReadMember (65), 8 WriteMember (66), 9 UnlockMember (67), "
    "10 CreateMember (68), 11 CopyMember (69), 12 RenameMember (70), 13 DeleteMember (71), "
    "14 ChangeMember (72), 15 Compile (73)",
    "Jobs: 1 ListJobs (74), 2 JobLog (75), 3 HoldJob (76), 4 ReleaseJob (77), 5 EndJob (78)",
    "Debug: 1 DebugStart (81), 2 DebugEnd (82), 3 AddProgram (83), 4 SetBreakpoints (84), 5 DebugResume (85), "
    "6 Stack (86), 7 Variables (87), 8 Eval (88), 9 SetServiceEntry (89), 10 RemoveServiceEntry (90)",
};

TEST(RequestKind, ServiceOpcodeAndNameOfEveryKind) {
  std::set<int> seen;
  for (std::size_t service = 0; service < std::size(kByService); ++service) {
    std::string line = kByService[service];
    std::istringstream in(line.substr(line.find(':') + 1));
    std::string entry;
    while (std::getline(in, entry, ',')) {
      std::istringstream e(entry);
      int opcode, kind;
      std::string name, paren;
      e >> opcode >> name >> paren;
      kind = std::stoi(paren.substr(1));
      const auto& info = tev::request_kind_info(static_cast<RequestKind>(kind));
      EXPECT_EQ(info.name, name) << kind;
      EXPECT_EQ(static_cast<std::size_t>(info.service), service) << name;
      EXPECT_EQ(info.opcode, opcode) << name;
      EXPECT_TRUE(seen.insert(kind).second) << name;
    }
  }
  EXPECT_EQ(seen.size(), tev::kRequestKindCount);
}

TEST(RequestKind, MinimumVersionsFollowTheOrderKindsWereAdded) {
  // First kind of each protocol version.
  std::map<int, std::uint16_t> first = {{0, 1}, {7, 2}, {12, 3}, {19, 4}, {32, 5}, {40, 6}, {49, 7}, {59, 8}, {81, 9}};
  std::uint16_t version = 0;
  for (std::size_t k = 0; k < tev::kRequestKindCount; ++k) {
    if (first.count(int(k))) version = first[int(k)];
    EXPECT_EQ(tev::request_kind_info(static_cast<RequestKind>(k)).min_version, version) << k;
  }
}

TEST(RequestKind, OnlyLongRunningKindsAreLeftUncancelled) {
  std::set<RequestKind> uncancelled = {RequestKind::RunCommand, RequestKind::ReadSpooledFile, RequestKind::Execute,
                                       RequestKind::Fetch,      RequestKind::Commit,          RequestKind::Rollback,
                                       RequestKind::Compile};
  for (std::size_t k = 0; k < tev::kRequestKindCount; ++k) {
    auto kind = static_cast<RequestKind>(k);
    EXPECT_EQ(tev::request_kind_info(kind).cancel_on_timeout, !uncancelled.count(kind)) << tev::kind_name(kind);
  }
}

} // namespace
