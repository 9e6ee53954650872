#include "platform/services/device_id.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "foundation/enciphered_values.h"
#include "platform/files/file_test_temp.h"
#include "platform/data/registry.h"

namespace {

TEST(DigestTest, TextDigestsAsLowerCaseHex) {
  struct Case { int32_t kind; const char* hex; };
  const Case cases[] = {
      {kDigestMD5, "900150983cd24fb0d6963f7d28e17f72"},
      {kDigestSHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {kDigestSHA512,
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3f"
       "eebbd454d4423643ce80e2a9ac94fa54ca49f"},
      {4, ""},
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string hex = "old";
    GetTextDigestHex("abc", c.kind, hex);
    EXPECT_EQ(hex, c.hex);
  }
  // Characters outside ASCII are digested as "?".
  std::string accented, question;
  GetTextDigestHex("caf\xC3\xA9", kDigestMD5, accented);
  GetTextDigestHex("caf?", kDigestMD5, question);
  EXPECT_EQ(accented, question);
}

TEST(DigestTest, FileDigestsCoverTheWholeFile) {
  TTempDir dir;
  dir.Write("abc.txt", "abc");
  std::string big(200000, 'x');
  big[150000] = 'y';
  dir.Write("big.bin", big);
  std::string hex;
  GetFileDigestHex(dir.Path("abc.txt"), kDigestMD5, hex);
  EXPECT_EQ(hex, "900150983cd24fb0d6963f7d28e17f72");
  // Raw bytes, not the ASCII form of texts.
  dir.Write("high.bin", "caf\xC3\xA9");
  std::string fileHex, textHex;
  GetFileDigestHex(dir.Path("high.bin"), kDigestSHA256, fileHex);
  GetTextDigestHex("caf\xC3\xA9", kDigestSHA256, textHex);
  EXPECT_EQ(fileHex.size(), 64u);
  EXPECT_NE(fileHex, textHex);
  // Past the first read chunk.
  std::string bigHex, bigOther;
  GetFileDigestHex(dir.Path("big.bin"), kDigestSHA512, bigHex);
  big[150000] = 'x';
  dir.Write("big2.bin", big);
  GetFileDigestHex(dir.Path("big2.bin"), kDigestSHA512, bigOther);
  EXPECT_EQ(bigHex.size(), 128u);
  EXPECT_NE(bigHex, bigOther);
  hex = "old";
  GetFileDigestHex(dir.Path("missing"), kDigestMD5, hex);
  EXPECT_EQ(hex, "");
  GetFileDigestHex(dir.Path("abc.txt"), 9, hex);
  EXPECT_EQ(hex, "");
}

TEST(DigestTest, GuidTexts) {
  std::string a, b;
  NewGuidText(a);
  NewGuidText(b);
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 38u);
  EXPECT_EQ(a.front(), '{');
  EXPECT_EQ(a.back(), '}');
  for (size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      EXPECT_EQ(a[i], '-');
    } else {
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::islower(static_cast<unsigned char>(a[i])))
          << a;
    }
  }
  EXPECT_EQ(a[15], '4');
}

// The registry values as a test keeps them.
std::map<std::string, std::string> gValues;
std::string gSerial;
int gReads = 0;

std::string ReadValue(const std::string& name) {
  ++gReads;
  auto it = gValues.find(name);
  return it == gValues.end() ? std::string() : it->second;
}
void WriteValue(const std::string& name, const std::string& text) {
  if (text.empty()) {
    gValues.erase(name);
  } else {
    gValues[name] = text;
  }
}
std::string Serial() { return gSerial; }

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gValues.clear();
    gSerial = "12345";
    gReads = 0;
    SetDeviceIdStore(TDeviceIdStore{&ReadValue, &WriteValue});
    SetVolumeSerialSource(&Serial);
  }
  void TearDown() override {
    SetDeviceIdStore(TDeviceIdStore{});
    SetVolumeSerialSource(nullptr);
  }
};

bool IsDeviceIdentifier(const std::string& id) {
  if (id.size() != 16 || id[0] != 'w') return false;
  const std::string alphabet = kBase64URLAlphabet;
  return id.find_first_not_of(alphabet) == std::string::npos;
}

TEST_F(DeviceIdTest, DerivedFromTheSerialAndStored) {
  std::string id;
  GetDeviceIdentifier(id);
  EXPECT_EQ(id, "wnzLDuqKcGxMNKFo");
  EXPECT_EQ(gValues[kRegDeviceID], id);
  // A second run reads the stored value and does not recompute.
  gSerial = "67890";
  std::string again;
  GetDeviceIdentifier(again);
  EXPECT_EQ(again, id);
  // Deleting it stores the same identifier again while the serial is unchanged.
  gSerial = "12345";
  gValues.erase(kRegDeviceID);
  GetDeviceIdentifier(again);
  EXPECT_EQ(again, id);
  EXPECT_EQ(gValues[kRegDeviceID], id);
}

TEST_F(DeviceIdTest, FallbackSources) {
  gSerial.clear();
  gValues[kRegDeviceIDOld] = "old-identifier-text";
  std::string id;
  GetDeviceIdentifier(id);
  EXPECT_EQ(id, "wS6GywLRPtQyddtz");
  EXPECT_EQ(gValues[kRegDeviceIDOld], "old-identifier-text");  // never written

  // A short old value gives way to a new GUID: a fresh identifier each time.
  gValues.clear();
  gValues[kRegDeviceIDOld] = "short";
  std::string first, second;
  GetDeviceIdentifier(first);
  gValues.erase(kRegDeviceID);
  GetDeviceIdentifier(second);
  EXPECT_TRUE(IsDeviceIdentifier(first)) << first;
  EXPECT_TRUE(IsDeviceIdentifier(second)) << second;
  EXPECT_NE(first, second);
}

TEST_F(DeviceIdTest, EverySourceGivesAWellFormedIdentifier) {
  const char* sources[] = {"", "0", "4294967295", "\xC3\xA9\xC3\xA9", "a very long source text "
                           "that goes on and on"};
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    gValues.clear();
    gSerial = source;
    std::string id;
    GetDeviceIdentifier(id);
    EXPECT_TRUE(IsDeviceIdentifier(id)) << id;
  }
}

void NoDigest(const std::string&, std::string& hex) { hex.clear(); }
void ShortDigest(const std::string&, std::string& hex) { hex = "0a1b"; }

TEST_F(DeviceIdTest, AFailedDigestStillGivesAStableIdentifier) {
  for (auto digest : {&NoDigest, &ShortDigest}) {
    gValues.clear();
    SetDeviceIdDigest(digest);
    std::string id;
    EXPECT_NO_THROW(GetDeviceIdentifier(id));
    EXPECT_TRUE(IsDeviceIdentifier(id)) << id;
    EXPECT_EQ(gValues[kRegDeviceID], id);
    // Made again from the same serial, it is the same identifier.
    gValues.erase(kRegDeviceID);
    std::string again;
    GetDeviceIdentifier(again);
    EXPECT_EQ(again, id);
  }
  SetDeviceIdDigest(nullptr);
}

// A store whose first readers of the identifier wait (bounded) for each other,
// so callers that are not kept apart both find it missing.
std::mutex gShareLock;
std::condition_variable gShareWake;
std::map<std::string, std::string> gShared;
int gSharedReaders = 0;
int gSharedWrites = 0;

std::string ReadShared(const std::string& name) {
  std::unique_lock<std::mutex> lock(gShareLock);
  if (name == kRegDeviceID && gShared.count(name) == 0) {
    ++gSharedReaders;
    gShareWake.notify_all();
    gShareWake.wait_for(lock, std::chrono::milliseconds(300), [] { return gSharedReaders >= 2; });
  }
  auto it = gShared.find(name);
  return it == gShared.end() ? std::string() : it->second;
}
void WriteShared(const std::string& name, const std::string& text) {
  std::lock_guard<std::mutex> lock(gShareLock);
  ++gSharedWrites;
  gShared[name] = text;
}

TEST_F(DeviceIdTest, ThreadsAskingAtOnceShareOneIdentifier) {
  gSerial.clear();  // no machine id: a random GUID is the source
  SetDeviceIdStore(TDeviceIdStore{&ReadShared, &WriteShared});
  std::vector<std::string> ids(4);
  std::vector<std::thread> threads;
  for (std::string& id : ids) threads.emplace_back([&id] { GetDeviceIdentifier(id); });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
  EXPECT_EQ(gSharedWrites, 1);
  EXPECT_EQ(gShared[kRegDeviceID], ids[0]);
}

TEST(DeviceIdRegistryTest, KeptInTheProgramsRegistryKey) {
  TTempDir dir;
  SetRegistryFilePath(dir.Path("registry.json"));
  std::string id;
  GetDeviceIdentifier(id);
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id[0], 'w');
  std::string stored;
  ReadRegistryBinaryText(kRegDeviceID, stored);
  EXPECT_EQ(stored, id);
  // A stored identifier is answered as it is.
  WriteRegistryBinaryText(kRegDeviceID, "wStoredElsewher");
  GetDeviceIdentifier(id);
  EXPECT_EQ(id, "wStoredElsewher");
  SetRegistryFilePath("");
}

}  // namespace
