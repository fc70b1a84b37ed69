/*
 * Words each error kind as one message, putting in number and type only where that kind carries
 * them.
 */
#include "ipc/wire_error.hpp"

namespace ipc {

std::string WireError::text() const {
  switch (kind) {
  case Kind::Truncated: return "message truncated at byte " + std::to_string(number);
  case Kind::UnknownTag: return "unknown tag " + std::to_string(number) + " for " + type;
  case Kind::NotUtf8: return "string is not UTF-8";
  case Kind::TrailingBytes: return std::to_string(number) + " byte(s) after the message";
  case Kind::FrameTooLarge: return "frame of " + std::to_string(number) + " bytes exceeds the 1 MiB limit";
  }
  // Reached only when kind holds a value that matches no enumerator.
  return "unknown wire error";
}

} // namespace ipc
