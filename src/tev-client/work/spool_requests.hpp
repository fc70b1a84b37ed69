// The records of the spool requests: the output-queue and spooled-file list pages, reading a
// spooled file, and the four actions on one spooled file. Fields in wire order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace tev {

// ListOutputQueues: the output queues of one library.
struct OutputQueueListRequest {
  std::string library;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const OutputQueueListRequest&, const OutputQueueListRequest&) = default;
};

// One output queue of the list.
struct OutputQueueItem {
  ipc::ObjectName queue;
  std::string text;
  std::uint32_t files = 0; // spooled files on the queue
  std::string writer;
  bool held = false;
  friend bool operator==(const OutputQueueItem&, const OutputQueueItem&) = default;
};

// Which spooled files a list names: those of a user profile ("*CURRENT" for the signed-on
// user), narrowed by the filters that are present.
struct SpoolFilter {
  std::string user = "*CURRENT";
  std::optional<ipc::ObjectName> outq;
  std::optional<ipc::SpoolStatus> status;
  std::optional<std::string> user_data;
  std::optional<std::string> form_type;
  friend bool operator==(const SpoolFilter&, const SpoolFilter&) = default;
};

// ListSpooledFiles: one page of the files the filter names.
struct SpooledFileListRequest {
  SpoolFilter filter;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const SpooledFileListRequest&, const SpooledFileListRequest&) = default;
};

// The form in which a spooled file's contents are read.
enum class ReadFormat : std::uint8_t { Scs, Text, Pdf };

// ReadSpooledFile: pages counted from 1; a last page of 0 means to the end.
struct SpoolReadRequest {
  ipc::SpooledFileId id;
  ReadFormat format = ReadFormat::Text;
  std::uint32_t first_page = 1;
  std::uint32_t last_page = 0;
  friend bool operator==(const SpoolReadRequest&, const SpoolReadRequest&) = default;
};

// The contents read, in the format asked for; `data` is not checked at this level. The data is
// held in a buffer that is wiped when it goes, as a spooled file may hold anything.
struct SpoolReadReply {
  ReadFormat format = ReadFormat::Text;
  std::uint32_t pages = 0; // pages of the whole spooled file
  support::SecretBytes data;
  friend bool operator==(const SpoolReadReply&, const SpoolReadReply&) = default;
};

// An action on one spooled file. Hold carries whether the file is held at once or at the end
// of the current page; move carries the target output queue and whether the file goes first on
// it. (The flags have no default member initialisers, so the variant can default-construct
// inside the enclosing class; value-initialise them: Hold{}, Move{}.)
struct SpoolAction {
  struct Hold {
    bool immediately;
    friend bool operator==(const Hold&, const Hold&) = default;
  };
  struct Release {
    friend bool operator==(const Release&, const Release&) = default;
  };
  struct Delete {
    friend bool operator==(const Delete&, const Delete&) = default;
  };
  struct Move {
    ipc::ObjectName outq;
    bool first;
    friend bool operator==(const Move&, const Move&) = default;
  };
  ipc::SpooledFileId id;
  std::variant<Hold, Release, Delete, Move> action;
  friend bool operator==(const SpoolAction&, const SpoolAction&) = default;
};

// HoldSpooledFile, ReleaseSpooledFile, DeleteSpooledFile or MoveSpooledFile.
RequestKind spool_action_kind(const SpoolAction& action);

// The action's request body: the SpooledFileId, then the action's own fields.
void encode_spool_action(ipc::Writer& w, const SpoolAction& action);
// Reads a body of the given kind back (the test host's side); nullopt for another kind.
std::optional<SpoolAction> decode_spool_action(RequestKind kind, ipc::Reader& r);

} // namespace tev

template <> struct ipc::EnumInfo<tev::ReadFormat> {
  static constexpr std::string_view type_name = "ReadFormat";
  static constexpr std::array<std::string_view, 3> names{"Scs", "Text", "Pdf"};
};

template <> struct ipc::Wire<tev::OutputQueueListRequest> {
  static void encode(Writer& w, const tev::OutputQueueListRequest& v);
  static tev::OutputQueueListRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::OutputQueueItem> {
  static void encode(Writer& w, const tev::OutputQueueItem& v);
  static tev::OutputQueueItem decode(Reader& r);
};
template <> struct ipc::Wire<tev::SpooledFileListRequest> {
  static void encode(Writer& w, const tev::SpooledFileListRequest& v);
  static tev::SpooledFileListRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::SpoolReadRequest> {
  static void encode(Writer& w, const tev::SpoolReadRequest& v);
  static tev::SpoolReadRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::SpoolReadReply> {
  static void encode(Writer& w, const tev::SpoolReadReply& v);
  static tev::SpoolReadReply decode(Reader& r);
};
