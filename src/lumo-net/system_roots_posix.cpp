// The system store on POSIX: OpenSSL's default verify paths, the bundle file and the hashed
// certificate folder (SSL_CERT_FILE and SSL_CERT_DIR honoured).
#include "lumo-net/system_roots_posix.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <dirent.h>
#include <openssl/pem.h>

#include "support/io.hpp"

namespace net {

namespace {

constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
constexpr std::string_view kEnd = "-----END CERTIFICATE-----";

// Gathers one read over all its files. seen holds the DER bytes of the certificates kept, so a
// root present in both the bundle and a folder is kept once, at its first place.
struct Reader {
  RootsRead out;
  std::set<std::string> seen;

  // Cuts the text into BEGIN to END blocks and parses each alone; text between blocks is ignored.
  // entry counts unreadable blocks too, so an error gives the certificate's position in the file.
  void take_text(const std::string& path, const std::string& text) {
    std::size_t pos = 0;
    int entry = 0;
    while ((pos = text.find(kBegin, pos)) != std::string::npos) {
      ++entry;
      std::size_t end = text.find(kEnd, pos);
      // The search ran to the end of the text, so no later block can have an end line either and
      // the scan stops.
      if (end == std::string::npos) {
        out.errors.push_back(path + ": certificate " + std::to_string(entry) + " has no end line");
        return;
      }
      end += kEnd.size();
      // The BIO reads the text in place, without a copy, and ends with this block, so a damaged
      // certificate cannot run into the next.
      BioPtr bio(BIO_new_mem_buf(text.data() + pos, static_cast<int>(end - pos)));
      X509Ptr cert(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
      // A failed parse leaves entries in the thread's OpenSSL error queue, where a later TLS call
      // could take them for its own.
      ERR_clear_error();
      // Moves on before the result is checked, so an unreadable block is not found again.
      pos = end;
      if (!cert) {
        out.errors.push_back(path + ": certificate " + std::to_string(entry) + " is unreadable");
        continue;
      }
      unsigned char* der = nullptr;
      // Given a null pointer, i2d_X509 allocates the buffer itself, and OPENSSL_free must release
      // it.
      int size = i2d_X509(cert.get(), &der);
      if (size <= 0) continue;
      std::string key(reinterpret_cast<char*>(der), static_cast<std::size_t>(size));
      OPENSSL_free(der);
      if (seen.insert(std::move(key)).second) out.certificates.push_back(std::move(cert));
    }
  }

  void take_file(const std::string& path, bool report_missing) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      // Saved at once, since building the message could change errno.
      int err = errno;
      if (report_missing || err != ENOENT) out.errors.push_back(path + ": " + support::IoError::from_errno(err).text);
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    take_text(path, text.str());
  }

  // Accepts eight hex digits, a dot and a decimal number: 0a1b2c3d.0 passes, while 0a1b2c3d.r0,
  // the form for revocation lists, fails at the r.
  static bool is_hash_name(std::string_view name) {
    if (name.size() < 10 || name[8] != '.') return false;
    for (std::size_t i = 0; i < 8; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    for (std::size_t i = 9; i < name.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
  }

  void take_folder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
      out.errors.push_back(folder + ": " + support::IoError::from_errno(errno).text);
      return;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir))
      if (is_hash_name(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    // readdir gives names in no set order; sorting makes the order of the certificates repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) take_file(folder + "/" + name, true);
  }
};

// A variable that is set replaces the fallback; the two are not combined.
std::string setting(const char* env_name, const char* fallback) {
  const char* value = std::getenv(env_name);
  return value ? value : fallback;
}

} // namespace

RootsRead read_root_certificates(const std::string& bundle_file, const std::string& folders) {
  Reader reader;
  if (!bundle_file.empty()) reader.take_file(bundle_file, true);
  std::size_t start = 0;
  // For "/a:/b" the first colon is at 2, so "/a" is read and start becomes 3; no colon follows, so
  // "/b" is the last. After a trailing colon start equals the size, which substr still accepts.
  while (start <= folders.size()) {
    std::size_t colon = folders.find(':', start);
    std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!folder.empty()) reader.take_folder(folder);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // A member is not moved by a plain return, so without std::move the list would have to be
  // copied.
  return std::move(reader.out);
}

RootsRead read_system_store() {
  return read_root_certificates(setting(X509_get_default_cert_file_env(), X509_get_default_cert_file()),
                                setting(X509_get_default_cert_dir_env(), X509_get_default_cert_dir()));
}

} // namespace net
