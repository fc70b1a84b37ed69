/*
 * Brings library names into the form the debug connection sends, and encodes and decodes the
 * library list records.
 */
#include "tev-client/develop/library_list.hpp"

namespace tev {

namespace {

// A fixed ASCII set, so the result does not depend on the locale.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

// Trims the view before copying it: " mylib1 " gives "MYLIB1", and a name of blanks only gives an
// empty string.
std::string prepare_library_name(std::string_view name) {
  while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

} // namespace tev

namespace ipc {

// The wire order puts current first, although the struct declares it last.
void Wire<tev::HostLibraryList>::encode(Writer& w, const tev::HostLibraryList& v) {
  ipc::encode(w, v.current);
  ipc::encode(w, v.system);
  ipc::encode(w, v.user);
}

tev::HostLibraryList Wire<tev::HostLibraryList>::decode(Reader& r) {
  tev::HostLibraryList v;
  v.current = ipc::decode<std::optional<std::string>>(r);
  v.system = ipc::decode<std::vector<std::string>>(r);
  v.user = ipc::decode<std::vector<std::string>>(r);
  return v;
}

// Again current comes before user, unlike in the struct.
void Wire<tev::LibraryListUpdate>::encode(Writer& w, const tev::LibraryListUpdate& v) {
  ipc::encode(w, v.current);
  ipc::encode(w, v.user);
}

tev::LibraryListUpdate Wire<tev::LibraryListUpdate>::decode(Reader& r) {
  tev::LibraryListUpdate v;
  v.current = ipc::decode<std::optional<std::string>>(r);
  v.user = ipc::decode<std::vector<std::string>>(r);
  return v;
}

} // namespace ipc
