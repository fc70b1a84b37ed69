// The POSIX system store's reader: bundle files and hashed folders.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "lumo-net/system_roots_posix.hpp"
#include "testhost/certificates.hpp"

namespace {

using testhost::certificates;

TEST(SystemRoots, ReadsBundleAndReportsWhatItCannot) {
  std::string path = ::testing::TempDir() + "lumo-net-roots.pem";
  {
    // The inner block ends the stream's life, so everything is flushed to disk before the reader
    // opens the path.
    std::ofstream out(path);
    // Four blocks: the CA, its duplicate, one that does not read as a certificate, and a different
    // certificate. The error below says "certificate 3" because duplicates count towards the
    // position, and the fourth block shows that reading goes on after a bad one.
    out << certificates().ca.pem << certificates().ca.pem
        << "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n" << certificates().trusted.pem;
  }
  net::RootsRead read = net::read_root_certificates(path, "/nonexistent-lumo-folder");
  std::remove(path.c_str());
  EXPECT_EQ(read.certificates.size(), 2u); // the duplicate is kept once
  EXPECT_EQ(read.errors, (std::vector<std::string>{path + ": certificate 3 is unreadable",
                                                   "/nonexistent-lumo-folder: No such file or directory (os error 2)"}));
  // An empty folder name adds no error of its own; the missing bundle alone is reported.
  net::RootsRead missing = net::read_root_certificates("/nonexistent-lumo.pem", "");
  EXPECT_TRUE(missing.certificates.empty());
  EXPECT_EQ(missing.errors, std::vector<std::string>{"/nonexistent-lumo.pem: No such file or directory (os error 2)"});
}

} // namespace
