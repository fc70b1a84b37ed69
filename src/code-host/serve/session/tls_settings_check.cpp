#include "code-host/serve/session/tls_settings_check.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <unistd.h>

#include "support/io.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace codehost {

namespace {

rpc::RpcError refusal(std::string text) { return rpc::RpcError{rpc::kInvalidParams, std::move(text), {}}; }

std::expected<std::string, support::IoError> read_whole_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(support::IoError::from_errno(errno));
  std::string content;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return std::unexpected(support::IoError::from_errno(err));
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

// The DER bytes of every CERTIFICATE section, in order.
std::vector<std::vector<std::uint8_t>> pem_certificates(std::string_view text) {
  std::vector<std::vector<std::uint8_t>> out;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
  if (!bio) return out;
  for (;;) {
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    if (PEM_read_bio(bio.get(), &name, &header, &data, &length) != 1) break;
    if (std::strcmp(name, "CERTIFICATE") == 0 && length > 0) out.emplace_back(data, data + length);
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
  }
  ERR_clear_error(); // the end of the text is reported as an error too
  return out;
}

} // namespace

std::expected<std::vector<std::vector<std::uint8_t>>, rpc::RpcError> check_tls_settings(const TlsParams& tls) {
  if (tls.verify == false) return std::unexpected(refusal(std::string(kVerifyFalseText)));
  if (!tls.ca_file || support::is_blank(*tls.ca_file)) return std::vector<std::vector<std::uint8_t>>{};
  const std::string& path = *tls.ca_file;
  auto content = read_whole_file(path);
  if (!content) return std::unexpected(refusal("tls.caFile " + path + ": " + content.error().text));
  if (!support::is_valid_utf8(*content)) return std::unexpected(refusal("tls.caFile " + path + ": stream did not contain valid UTF-8"));
  auto certificates = pem_certificates(*content);
  if (certificates.empty()) return std::unexpected(refusal("tls.caFile " + path + ": no certificate in it"));
  return certificates;
}

} // namespace codehost
