// A description of a refused server certificate for the error and the log line: a tolerant
// reader of the few DER elements it needs. It never fails; what it cannot read says so.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace net {

struct CertificateSummary {
  std::string subject;    // e.g. "CN=host.example, O=Example Corp, C=US"
  std::string issuer;
  std::string not_before; // e.g. "2031-07-04 09:05:00 UTC"
  std::string not_after;
  std::string sha256;     // of all bytes given, "E3:B0:...", always present
  std::string serial;     // content bytes of the INTEGER in hexadecimal, leading zeros kept

  friend bool operator==(const CertificateSummary&, const CertificateSummary&) = default;
};

inline constexpr const char* kUnreadable = "(unreadable)";

CertificateSummary summarize_certificate(std::span<const std::uint8_t> der);

// The text of the content of a DER Name: its attributes last first, "KEY=value" joined by ", ";
// "(empty)" without any attribute.
std::string name_text(std::span<const std::uint8_t> content);

// Reads one UTCTime or GeneralizedTime from the front of bytes: its text and the bytes after it,
// or nothing when it is unreadable.
std::optional<std::pair<std::string, std::span<const std::uint8_t>>> time_text(std::span<const std::uint8_t> bytes);

} // namespace net
