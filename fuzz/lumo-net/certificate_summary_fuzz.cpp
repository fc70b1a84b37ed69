// The summary reads whatever certificate bytes a server sent: it must never fail, read out of
// bounds or leave a field empty that has no reason to be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "lumo-net/certificate_summary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  net::CertificateSummary s = net::summarize_certificate(bytes);
  if (s.sha256.size() != 95 || s.subject.empty() || s.issuer.empty() || s.not_before.empty() || s.not_after.empty())
    std::abort();
  if ((s.not_before == net::kUnreadable) != (s.not_after == net::kUnreadable)) std::abort();
  net::name_text(bytes);
  net::time_text(bytes);
  return 0;
}
