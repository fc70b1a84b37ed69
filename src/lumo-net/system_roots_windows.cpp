// The system store on Windows: the "ROOT" certificates of the certificate store (crypt32), as
// DER, handed to OpenSSL's store like any other roots.
// wincrypt.h names some OpenSSL types as macros; OpenSSL's headers undo that when they come after.
#include <windows.h>
#include <wincrypt.h>

#include "lumo-net/system_roots.hpp"

#include <set>

#include "support/win32.hpp"

namespace net {

RootsRead read_system_store() {
  RootsRead out;
  HCERTSTORE store = CertOpenSystemStoreW(0, L"ROOT");
  if (!store) {
    out.errors.push_back("ROOT: " + support::win32::last_error().text);
    return out;
  }
  std::set<std::string> seen;
  int entry = 0;
  for (PCCERT_CONTEXT cert = CertEnumCertificatesInStore(store, nullptr); cert;
       cert = CertEnumCertificatesInStore(store, cert)) {
    ++entry;
    const unsigned char* der = cert->pbCertEncoded;
    X509Ptr parsed(d2i_X509(nullptr, &der, static_cast<long>(cert->cbCertEncoded)));
    ERR_clear_error();
    if (!parsed) {
      out.errors.push_back("ROOT: certificate " + std::to_string(entry) + " is unreadable");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(cert->pbCertEncoded), cert->cbCertEncoded);
    if (seen.insert(std::move(key)).second) out.certificates.push_back(std::move(parsed));
  }
  CertCloseStore(store, 0);
  return out;
}

} // namespace net
