/*
 * Reads a PEM file into DER certificates, checking in turn that it can be read, is UTF-8 and holds
 * a certificate; the first failure is reported with the path.
 */
#include "lumo-net/ca_file.hpp"

#include <cstring>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>

#include "support/local_file.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace net {

namespace {

// The DER bytes of every CERTIFICATE section, in order.
std::vector<Der> pem_certificates(std::string_view text) {
  std::vector<Der> out;
  // The BIO reads `text` in place without copying, so the text must outlive it.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
  if (!bio) return out;
  for (;;) {
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;
    // On success OpenSSL allocates all three buffers, which are freed below for skipped sections
    // too.
    if (PEM_read_bio(bio.get(), &name, &header, &data, &length) != 1) break;
    if (std::strcmp(name, "CERTIFICATE") == 0 && length > 0) out.emplace_back(data, data + length);
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(data);
  }
  // Left in the thread's error queue, it could be taken for the failure of a later OpenSSL call.
  ERR_clear_error(); // the end of the text is reported as an error too
  return out;
}

} // namespace

std::expected<std::vector<Der>, std::string> read_ca_file(const std::optional<std::string>& path) {
  // An empty list is a success here, but a named file without certificates is an error.
  if (!path || support::is_blank(*path)) return std::vector<Der>{};
  auto content = support::read_whole_file(*path);
  if (!content) return std::unexpected("tls.caFile " + *path + ": " + content.error().text);
  if (!support::is_valid_utf8(*content)) return std::unexpected("tls.caFile " + *path + ": stream did not contain valid UTF-8");
  auto certificates = pem_certificates(*content);
  if (certificates.empty()) return std::unexpected("tls.caFile " + *path + ": no certificate in it");
  return certificates;
}

} // namespace net
