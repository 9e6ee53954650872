#include "foundation/enciphered_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/data_folders.h"

namespace fs = std::filesystem;

namespace {

TBytes Bytes(std::string_view s) { return TBytes(s.begin(), s.end()); }

std::string Hex(const TBytes& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

TEST(EncipheredValuesTest, KeyStreamChainsDigests) {
  // Stored values depend on these exact bytes.
  EXPECT_EQ(Hex(BuildKeyStream("key", 0)), "67a92af7c616e03a0d7fa2b8b3191f5d");
  EXPECT_EQ(Hex(BuildKeyStream("key", 16)),
            "67a92af7c616e03a0d7fa2b8b3191f5dc301896743dd55644218fb214e1f8ae9");
  EXPECT_EQ(BuildKeyStream("key", 15).size(), 16u);
  EXPECT_EQ(BuildKeyStream("key", 31).size(), 32u);
}

TEST(EncipheredValuesTest, BlockSizesAndRoundTrip) {
  struct Case { size_t n; size_t block; };
  const Case cases[] = {{0, 16}, {11, 16}, {12, 32}, {27, 32}, {28, 48}, {100, 112}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    TBytes data(c.n);
    for (size_t i = 0; i < c.n; ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
    const TBytes block = EncipherBytes(data, "some key");
    EXPECT_EQ(block.size(), c.block);
    TBytes back;
    ASSERT_TRUE(DecipherBytes(block, "some key", back));
    EXPECT_EQ(back, data);
  }
  // The golden block of a short value.
  EXPECT_EQ(Base64URLEncode(EncipherBytes(Bytes("\"hi\""), "abc")), "2ph4yvUdueuU8hOgPOValg==");
}

TEST(EncipheredValuesTest, DamagedBlocksAreRefused) {
  TBytes block = EncipherBytes(Bytes("secretless"), "k");
  TBytes out = Bytes("left over");
  EXPECT_FALSE(DecipherBytes(TBytes{1, 2, 3}, "k", out));
  EXPECT_TRUE(out.empty());
  // A length field that claims more than the block holds.
  block[block.size() - 1] ^= 0x40;
  EXPECT_FALSE(DecipherBytes(block, "k", out));
  // Only the length is checked: another key reads garbage of the right length.
  const TBytes good = EncipherBytes(Bytes("abcdef"), "k");
  ASSERT_TRUE(DecipherBytes(good, "other", out));
  EXPECT_EQ(out.size(), 6u);
  EXPECT_NE(out, Bytes("abcdef"));
}

TEST(EncipheredValuesTest, Base64Encodings) {
  struct Case { const char* plain; const char* encoded; };
  const Case cases[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
                        {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Base64URLEncode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64URLDecode(c.encoded), Bytes(c.plain));
  }
  const TBytes high{0xFB, 0xFF};
  EXPECT_EQ(Base64URLEncode(high), "-_8=");
  EXPECT_EQ(Base64Encode(high, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
            "+/8=");
  EXPECT_EQ(Base64URLDecode("+/8="), high);
  EXPECT_EQ(Base64URLDecode("-_8"), high);
  // Characters outside the alphabet count as 0 ("A"); reading stops at "=".
  EXPECT_EQ(Base64URLDecode("Zm9v"), Base64URLDecode("Zm9v=Zm9v"));
  EXPECT_EQ(Base64URLDecode("Z!9v"), Base64URLDecode("ZA9v"));
}

TEST(EncipheredValuesTest, ByteTextHelpers) {
  EXPECT_EQ(HexTextToBytes("0aFf1"), (TBytes{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(HexTextToBytes(""), TBytes{});
  EXPECT_EQ(BytesToText(TBytes{'o', 0, 'k'}), std::string("o\0k", 3));
  EXPECT_EQ(TextAsUSASCII("caf\xC3\xA9 \xE4\xB8\xAD!"), "caf? ?!");
  // Not UTF-8: each high byte on its own.
  EXPECT_EQ(TextAsUSASCII("caf\x8E\x8E"), "caf??");

  struct Case { int64_t value; int32_t digits; };
  const Case cases[] = {{0, 1},   {9, 1},   {10, 2},  {-1, 2},  {-10, 3},
                        {999999999999999999LL, 18},   {1000000000000000000LL, 19},
                        {INT64_MAX, 19},              {INT64_MIN, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecimalDigitCount(c.value), c.digits);
  }
}

TEST(EncipheredValuesTest, StreamsReadFromTheStartAndKeepTheirPosition) {
  std::istringstream in("0123456789");
  in.seekg(4);
  EXPECT_EQ(ReadStreamToText(&in, 0), "0123456789");
  EXPECT_EQ(in.tellg(), 4);
  EXPECT_EQ(ReadStreamToText(&in, 3), "012");
  EXPECT_EQ(in.tellg(), 4);
  EXPECT_EQ(ReadStreamToText(nullptr, 0), "");
  std::istringstream empty("");
  EXPECT_EQ(ReadStreamToText(&empty, 0), "");
}

class EncipheredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    fDir = fs::temp_directory_path() /
           ("qvn-enciphered-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(fDir);
    fs::create_directories(fDir);
    SetPathOverride(fDir.string());
    SetSettingsPathResolver(
        [this](ESettingsLocation loc) { return (fDir / SettingsFileName(loc)).string(); });
  }
  void TearDown() override {
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    SetPathOverride("");
    fs::remove_all(fDir);
  }
  std::string FileText(ESettingsLocation loc) const {
    std::ifstream in(fDir / SettingsFileName(loc), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path fDir;
};

TEST_F(EncipheredSettingsTest, StoredValueReadsBackAndIsNotPlainInTheFile) {
  const TJsonValue value = {{"user", "x"}};
  StoreEncipheredSetting(slMiscellaneous, "account", "caller", false, &value);
  const std::string file = FileText(slMiscellaneous);
  EXPECT_NE(file.find("\"account\""), std::string::npos);
  EXPECT_NE(file.find("cMXe48bqcEAP7U-sMrrBqtvGPS19p1P1JDmNOTztWpY="), std::string::npos);
  EXPECT_EQ(file.find("user"), std::string::npos);

  FreeAllSettingsCaches();  // read back from the file
  TJsonValue back;
  ASSERT_TRUE(LoadEncipheredSetting(slMiscellaneous, "account", "caller", jtObject, back));
  EXPECT_EQ(back, value);
  ASSERT_TRUE(LoadEncipheredSetting(slMiscellaneous, "account", "caller", jtAny, back));
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "account", "caller", jtArray, back));
  // The key text and the member name both take part in the key.
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "account", "other", jtAny, back));
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "missing", "caller", jtAny, back));
}

TEST_F(EncipheredSettingsTest, NilValueAndNoSave) {
  StoreEncipheredSetting(slMiscellaneous, "a", "k", false, nullptr);
  EXPECT_FALSE(GetSettingsCache(slMiscellaneous)->HasKey("a"));
  const TJsonValue value = 42;
  StoreEncipheredSetting(slMiscellaneous, "a", "k", true, &value);
  EXPECT_TRUE(GetSettingsCache(slMiscellaneous)->CacheChanged());
  EXPECT_FALSE(fs::exists(fDir / SettingsFileName(slMiscellaneous)));
  TJsonValue back;
  ASSERT_TRUE(LoadEncipheredSetting(slMiscellaneous, "a", "k", jtNumber, back));
  EXPECT_EQ(back, 42);
}

TEST_F(EncipheredSettingsTest, DamagedStoredValuesReadAsAbsent) {
  TSettingsCache* cache = GetSettingsCache(slMiscellaneous);
  TJsonValue back;
  cache->SetInt64("number", 5);  // not a string member
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "number", "k", jtAny, back));
  cache->SetStr("junk", "!!!!");
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "junk", "k", jtAny, back));
  // A well-formed block whose text is not JSON.
  const std::string key = std::string("text") + "k" + "Hn3bZ6qe" + "Jd5Wc1Yf";
  cache->SetStr("text", Base64URLEncode(EncipherBytes(Bytes("{not json"), key)));
  EXPECT_FALSE(LoadEncipheredSetting(slMiscellaneous, "text", "k", jtAny, back));
  EXPECT_TRUE(back.is_null());
}

}  // namespace
