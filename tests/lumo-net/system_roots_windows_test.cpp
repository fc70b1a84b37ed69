// The Windows system store: the "ROOT" certificates of the certificate store, read through the
// system's own interface into certificates OpenSSL can use.
#include <gtest/gtest.h>

#include <openssl/x509.h>

#include "lumo-net/system_roots.hpp"

namespace {

TEST(SystemRoots, ReadsTheRootStore) {
  net::RootsRead read = net::read_system_store();
  EXPECT_TRUE(read.errors.empty()) << read.errors.front();
  ASSERT_FALSE(read.certificates.empty());
  // Every one a parsed certificate, each once.
  for (std::size_t i = 0; i < read.certificates.size(); ++i) {
    ASSERT_NE(read.certificates[i], nullptr);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(X509_cmp(read.certificates[i].get(), read.certificates[j].get()), 0);
  }
  // The cache holds the same store.
  EXPECT_EQ(net::system_roots().size(), read.certificates.size());
}

} // namespace
