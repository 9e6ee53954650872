#include "platform/services/account_password.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/data_folders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/services/keyring.h"
#include "support/fake_keyring.h"

namespace fs = std::filesystem;

namespace {

// Old stored forms written by earlier versions (golden values).
constexpr const char* kOldAlice = "A6D04039F91CF3CA62F1D5";  // "s3cret-Pass"
constexpr const char* kOldBob =
    "EECEA1F27CBF65F6561720D039251C53548A6B3213E50FCBA751B78DE031AC122BA0749508AAB079";  // 40 x "A"

TEST(AccountPasswordDecode, OldStoredFormsDecodeWithTheirName) {
  std::string password;
  ASSERT_TRUE(DecodeAccountPassword(kOldAlice, "alice@example.org", password));
  EXPECT_EQ(password, "s3cret-Pass");
  // Longer than one key block.
  ASSERT_TRUE(DecodeAccountPassword(kOldBob, "bob", password));
  EXPECT_EQ(password, std::string(40, 'A'));
  ASSERT_TRUE(DecodeAccountPassword("", "bob", password));
  EXPECT_EQ(password, "");
  // Another name gives something else.
  ASSERT_TRUE(DecodeAccountPassword(kOldAlice, "mallory", password));
  EXPECT_NE(password, "s3cret-Pass");
}

TEST(AccountPasswordDecode, RefusesTextsNotOfTheStoredForm) {
  for (const char* bad : {"A", "ABC", "0G", "zz", "12 4"}) {
    SCOPED_TRACE(bad);
    std::string password = "left";
    EXPECT_FALSE(DecodeAccountPassword(bad, "x", password));
    EXPECT_EQ(password, "");
  }
}

TEST(AccountPasswordDecode, SplitsTheSavedTextAtItsFirstG) {
  struct Case { const char* text; bool ok; const char* encoded; const char* name; };
  const Case cases[] = {
      {"0A1BGjoe", true, "0A1B", "joe"},
      {"GGreg", true, "", "Greg"},  // a name may hold "G" itself
      {"", false, "", ""},
      {"ABCDEF", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string encoded, name;
    EXPECT_EQ(SplitSavedAccountText(c.text, encoded, name), c.ok);
    EXPECT_EQ(encoded, c.encoded);
    EXPECT_EQ(name, c.name);
  }
}

class SavedAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    fDir = fs::temp_directory_path() /
           ("qvn-account-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(fDir);
    fs::create_directories(fDir);
    SetPathOverride(fDir.string());
    SetSettingsPathResolver(
        [this](ESettingsLocation loc) { return (fDir / SettingsFileName(loc)).string(); });
    SetKeyring(&fKeyring);
  }
  void TearDown() override {
    SetKeyring(nullptr);
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    SetPathOverride("");
    fs::remove_all(fDir);
  }
  std::string SettingsFileText() const {
    std::ifstream in(fDir / SettingsFileName(kSettingLoginStuff.fLocation), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path fDir;
  TFakeKeyring fKeyring;
};

TEST_F(SavedAccountTest, PasswordGoesToTheKeyringAndNeverToTheSettingsFile) {
  ASSERT_TRUE(SaveAccount("joe", "hunter2-secret"));
  EXPECT_EQ(fKeyring.fSecrets["joe"], "hunter2-secret");
  const std::string file = SettingsFileText();
  EXPECT_NE(file.find("Gjoe"), std::string::npos);
  EXPECT_EQ(file.find("hunter2"), std::string::npos);

  FreeAllSettingsCaches();  // read back from the file
  std::string name, password;
  ASSERT_TRUE(LoadSavedAccount(name, password));
  EXPECT_EQ(name, "joe");
  EXPECT_EQ(password, "hunter2-secret");

  ForgetSavedAccount();
  EXPECT_TRUE(fKeyring.fSecrets.empty());
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), "");
  EXPECT_FALSE(LoadSavedAccount(name, password));
}

TEST_F(SavedAccountTest, OldStoredPasswordMovesToTheKeyringOnce) {
  SetStrSetting(kSettingLoginStuff, std::string(kOldAlice) + "Galice@example.org");
  FreeAllSettingsCaches();
  std::string name, password;
  ASSERT_TRUE(LoadSavedAccount(name, password));
  EXPECT_EQ(name, "alice@example.org");
  EXPECT_EQ(password, "s3cret-Pass");
  EXPECT_EQ(fKeyring.fSecrets["alice@example.org"], "s3cret-Pass");
  // The old value is gone from the file.
  EXPECT_EQ(SettingsFileText().find(kOldAlice), std::string::npos);
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), "Galice@example.org");

  FreeAllSettingsCaches();
  ASSERT_TRUE(LoadSavedAccount(name, password));
  EXPECT_EQ(password, "s3cret-Pass");
  EXPECT_EQ(fKeyring.fStores, 1);
}

TEST_F(SavedAccountTest, UnavailableKeyringKeepsTheOldValueAndStoresNothingNew) {
  fKeyring.fUnavailable = true;
  const std::string old = std::string(kOldAlice) + "Galice@example.org";
  SetStrSetting(kSettingLoginStuff, old);
  std::string name, password;
  // The password still works for this run; the old value waits for a keyring.
  ASSERT_TRUE(LoadSavedAccount(name, password));
  EXPECT_EQ(password, "s3cret-Pass");
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), old);

  EXPECT_FALSE(SaveAccount("joe", "pw"));
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), old);

  fKeyring.fUnavailable = false;
  ASSERT_TRUE(LoadSavedAccount(name, password));
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), "Galice@example.org");
}

TEST_F(SavedAccountTest, UnreadableOldValueIsDroppedButTheNameKept) {
  SetStrSetting(kSettingLoginStuff, "XYZGjoe");
  std::string name, password;
  EXPECT_FALSE(LoadSavedAccount(name, password));
  EXPECT_EQ(GetStrSetting(kSettingLoginStuff), "Gjoe");
  EXPECT_FALSE(SaveAccount("", "pw"));
  EXPECT_FALSE(SaveAccount("joe", ""));
}

}  // namespace

namespace {

// Without a session bus the Secret Service keyring answers errors; it must
// neither hang nor claim success.
TEST(SecretServiceKeyring, ReportsFailureWithoutASessionBus) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string savedValue = saved != nullptr ? saved : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qvn-test-bus", 1);
  TSecretServiceKeyring keyring;
  std::string error, secret;
  bool found = true;
  EXPECT_FALSE(keyring.StoreSecret("qvn-test-account", "pw", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(keyring.LookupSecret("qvn-test-account", secret, found, error));
  EXPECT_FALSE(found);
  EXPECT_FALSE(error.empty());
  if (saved != nullptr) {
    setenv("DBUS_SESSION_BUS_ADDRESS", savedValue.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

}  // namespace
