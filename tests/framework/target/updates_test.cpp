#include "framework/target/updates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>

#include "foundation/enciphered_values.h"
#include "foundation/setting_descriptors.h"
#include "framework/net/https_test_server.h"
#include "framework/net/web_transport.h"
#include "framework/target/desktop_fixture.h"

namespace {

// An Ed25519 key pair made for the test.
class TSigningKey {
 public:
  TSigningKey() { fKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"); }
  ~TSigningKey() { EVP_PKEY_free(fKey); }
  std::string PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, fKey);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
  }
  std::string Sign(const std::string& bytes) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char signature[64];
    size_t length = sizeof signature;
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, fKey);
    EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                   bytes.size());
    EVP_MD_CTX_free(context);
    const std::string plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return Base64Encode(TBytes(signature, signature + length), plain);
  }
  EVP_PKEY* fKey = nullptr;
};

std::string Appcast(const std::string& url, const std::string& version, const std::string& signature,
                    size_t length) {
  return "<?xml version=\"1.0\"?>\n"
         "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
         "<channel><title>Quorvandel</title>"
         "<item><title>Old</title><enclosure url=\"" + url + ".old\" sparkle:version=\"13.9\" "
         "sparkle:edSignature=\"x\" length=\"1\"/></item>"
         "<item><title>New</title><enclosure url=\"" + url + "\" sparkle:version=\"" + version +
         "\" sparkle:edSignature=\"" + signature + "\" length=\"" + std::to_string(length) +
         "\"/></item></channel></rss>";
}

class UpdatesTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    ASSERT_TRUE(fCertificate.WritePem(Root() + "trusted.pem"));
    SetWebCertificateAuthorityFile(Root() + "trusted.pem");
    SetStrSetting(kSettingUpdatePublicKey, fKey.PublicPem());
    SetUpdateFeedURL(fServer.Url(kUpdateFeedPath));
  }
  void TearDown() override {
    SetUpdateFeedURL("");
    SetWebCertificateAuthorityFile("");
    DesktopTest::TearDown();
  }
  TTestAnswer Answer(const TSeenRequest& request) {
    TTestAnswer answer;
    if (request.path == kUpdateFeedPath) answer.body = fFeed;
    else if (request.path == "/files/Quorvandel-14.1.tar.gz") answer.body = fServed;
    else answer.status = "404 Not Found";
    return answer;
  }
  std::string FileURL() const { return fServer.Url("/files/Quorvandel-14.1.tar.gz"); }
  std::string Kept() const { return UpdateDownloadFolder() + "Quorvandel-14.1.tar.gz"; }

  TTestCertificate fCertificate;
  TSigningKey fKey;
  std::string fFeed;
  std::string fServed;
  THttpsTestServer fServer{fCertificate, [this](const TSeenRequest& r) { return Answer(r); }};
};

TEST_F(UpdatesTest, ASignedUpdateIsKeptAndATamperedOneDeleted) {
  const std::string release = "release bytes of 14.1";
  fServed = release;
  fFeed = Appcast(FileURL(), "14.1", fKey.Sign(release), release.size());
  TUpdateCheckResult result = CheckForUpdateNow("14.0.0");
  EXPECT_EQ(result.fStatus, kUpdateReady) << result.fError;
  EXPECT_EQ(result.fVersion, "14.1");
  EXPECT_EQ(result.fFilePath, Kept());
  EXPECT_EQ(ReadWholeFile(Kept()), release);

  std::filesystem::remove(Kept());
  fServed = "release bytes of 14.X";  // same length, other bytes
  result = CheckForUpdateNow("14.0.0");
  EXPECT_EQ(result.fStatus, kUpdateBadSignature);
  EXPECT_FALSE(Exists(Kept()));
  EXPECT_FALSE(Exists(Kept() + ".unverified"));

  // Signed with another key.
  TSigningKey other;
  fServed = release;
  fFeed = Appcast(FileURL(), "14.1", other.Sign(release), release.size());
  EXPECT_EQ(CheckForUpdateNow("14.0.0").fStatus, kUpdateBadSignature);
  EXPECT_TRUE(std::filesystem::is_empty(UpdateDownloadFolder()));
}

TEST_F(UpdatesTest, NothingIsDownloadedWhenUpToDateOrTheFeedIsBad) {
  fServed = "bytes";
  fFeed = Appcast(FileURL(), "14.1", fKey.Sign("bytes"), 5);
  EXPECT_EQ(CheckForUpdateNow("14.1").fStatus, kUpdateNone);
  EXPECT_EQ(CheckForUpdateNow("14.10").fStatus, kUpdateNone);
  fFeed = "<html>not an appcast";
  EXPECT_EQ(CheckForUpdateNow("14.0").fStatus, kUpdateFeedFailed);
  for (const TSeenRequest& r : fServer.Requests()) EXPECT_EQ(r.path, kUpdateFeedPath);
  // An item served over plain HTTP is not fetched at all.
  fFeed = Appcast("http://127.0.0.1:1/files/x", "15.0", fKey.Sign("bytes"), 5);
  EXPECT_EQ(CheckForUpdateNow("14.0").fStatus, kUpdateBadSignature);
}

TEST(UpdateVersions, DottedNumbersCompareNumberByNumber) {
  struct Case { const char* a; const char* b; int want; };
  const Case cases[] = {{"1.10", "1.9", 1}, {"14.0", "14.0.0", 0}, {"14.0.1", "14.1", -1},
                        {"2", "10", -1}, {"", "0", 0}, {"14.1b2", "14.1b1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(CompareVersions(c.a, c.b), c.want);
  }
}

}  // namespace
