// The TLS settings of session.connect: what is refused, with which text, and what a caFile gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "code-host/serve/session/tls_settings_check.hpp"

namespace {

using codehost::check_tls_settings;
using codehost::TlsParams;

class CaFile : public ::testing::Test {
protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tls-check-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& content) {
    auto path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.generic_string();
  }
  std::string refusal(TlsParams tls) {
    auto got = check_tls_settings(tls);
    if (got) return "";
    EXPECT_EQ(got.error().code, -32602);
    EXPECT_FALSE(got.error().data);
    return got.error().message;
  }
};

// Base64 of the bytes 00 01 02 and 03 04 05: the check only decodes, it does not parse X.509.
const std::string kCertA = "-----BEGIN CERTIFICATE-----\nAAEC\n-----END CERTIFICATE-----\n";
const std::string kCertB = "-----BEGIN CERTIFICATE-----\nAwQF\n-----END CERTIFICATE-----\n";
const std::string kKey = "-----BEGIN PRIVATE KEY-----\nBgcI\n-----END PRIVATE KEY-----\n";

TEST_F(CaFile, NoFileMeansNoCertificates) {
  for (TlsParams tls : {TlsParams{}, TlsParams{true, std::nullopt}, TlsParams{std::nullopt, " \t"}}) {
    auto got = check_tls_settings(tls);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
  }
}

TEST_F(CaFile, VerifyFalseIsRefusedBeforeTheFileIsRead) {
  std::string path = write("good.pem", kCertA);
  EXPECT_EQ(refusal({false, path}),
            "tls.verify cannot be false: TEV accepts only a verified server certificate; trust a self-signed one with tls.caFile");
}

TEST_F(CaFile, RefusalTexts) {
  std::string missing = (dir / "missing.pem").generic_string();
  EXPECT_EQ(refusal({std::nullopt, missing}), "tls.caFile " + missing + ": No such file or directory (os error 2)");
  EXPECT_EQ(refusal({std::nullopt, dir.generic_string()}), "tls.caFile " + dir.generic_string() + ": Is a directory (os error 21)");
  std::string latin1 = write("latin1.pem", "caf\xe9\n" + kCertA);
  EXPECT_EQ(refusal({std::nullopt, latin1}), "tls.caFile " + latin1 + ": stream did not contain valid UTF-8");
  std::string empty = write("empty.pem", "");
  EXPECT_EQ(refusal({std::nullopt, empty}), "tls.caFile " + empty + ": no certificate in it");
  std::string key_only = write("key.pem", kKey);
  EXPECT_EQ(refusal({std::nullopt, key_only}), "tls.caFile " + key_only + ": no certificate in it");
  std::string text = write("text.pem", "just some words\n");
  EXPECT_EQ(refusal({std::nullopt, text}), "tls.caFile " + text + ": no certificate in it");
}

TEST_F(CaFile, PathIsUsedAsGivenNotTrimmed) {
  std::string path = write("a.pem", kCertA);
  EXPECT_EQ(refusal({std::nullopt, " " + path}), "tls.caFile  " + path + ": No such file or directory (os error 2)");
}

TEST_F(CaFile, CertificatesInFileOrderOtherSectionsPassedOver) {
  std::string path = write("chain.pem", "comment line\n" + kCertB + kKey + kCertA);
  auto got = check_tls_settings({true, path});
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, (std::vector<std::vector<std::uint8_t>>{{3, 4, 5}, {0, 1, 2}}));
}

} // namespace
