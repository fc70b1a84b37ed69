// The host connection settings of a launch or attach (its member `orvex`) and their reader. The
// password goes straight into a wiped buffer, and a password of the wrong JSON type is reported
// by its type alone, never by its value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/json.hpp"
#include "support/json_decode.hpp"
#include "support/secret_bytes.hpp"

namespace dap {

struct LibraryList {
  std::vector<std::string> user;      // the user part, in order
  std::optional<std::string> current; // the current library
  friend bool operator==(const LibraryList&, const LibraryList&) = default;
};

struct Credentials {
  std::string host;
  std::optional<std::uint16_t> port; // absent: 2320
  std::string user;
  support::SecretBytes password;
  std::optional<std::string> ca_file; // further trust anchors for the host's certificate
  std::optional<LibraryList> library_list;
};

// An object, or an array in this order: host, port, user, password, caFile, libraryList. The
// password's text in the value is wiped as it is read.
std::optional<json::DecodeError> read_credentials(json::Value& value, Credentials& out);
// An object, or an array in this order: user, current.
std::optional<json::DecodeError> read_library_list(json::Value& value, LibraryList& out);

} // namespace dap
