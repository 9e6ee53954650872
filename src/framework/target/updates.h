#pragma once
// Program updates: the settings of the update check (automatic or not, one of
// four intervals) and the check itself: the program's appcast is read over
// HTTPS, a newer version's file is downloaded into the caches and kept only
// when its Ed25519 signature verifies against the program's public key (a
// setting with a shipped value). A file that does not verify is deleted; the
// program never runs a downloaded file itself.

#include <cstdint>
#include <string>
#include <vector>

struct SettingRec;

// The update feed and the key store's subkey of the update settings.
inline constexpr char kUpdateFeedPath[] = "/xml/appcast_14winSynctesting.xml";
inline constexpr char kDefaultUpdateFeedURL[] =
    "https://updates.quorvandel.com/xml/appcast_14winSynctesting.xml";
inline constexpr char kUpdateSettingsKey[] = "Software\\Brackwyn\\Quorvandel\\Updates";
// The public key downloads are verified with ("updatepublickey", PEM).
extern const SettingRec kSettingUpdatePublicKey;

// Interval code 1..4 to seconds (anything else counts as 1), and back.
int32_t UpdateIntervalSeconds(int16_t code);
int16_t UpdateIntervalCode(int32_t seconds);

void ConfigureUpdateLibrary(int16_t intervalCode, bool automatic);
void GetUpdateSettings(int16_t& intervalCode, bool& automatic, bool& third);

// One item of the appcast.
struct TAppcastItem {
  std::string fVersion;
  std::string fURL;
  std::string fSignature;  // Base64 Ed25519 signature of the file
  int64_t fLength = -1;    // -1 when not given
  std::string fTitle;
};
// Reads an RSS appcast with Sparkle enclosures; false with a reason when the
// text is no appcast.
bool ParseAppcast(const std::string& xml, std::vector<TAppcastItem>& items, std::string& error);
// Dotted versions compared number by number ("1.10" > "1.9"); <0, 0, >0.
int CompareVersions(const std::string& a, const std::string& b);
// The newest item above the current version; nil when none.
const TAppcastItem* NewestUpdate(const std::vector<TAppcastItem>& items, const std::string& current);

// True when the Base64 signature is a valid Ed25519 signature of the file's
// bytes under the PEM public key.
bool VerifyUpdateSignature(const std::string& filePath, const std::string& signatureBase64,
                           const std::string& publicKeyPem);

enum EUpdateStatus : int32_t {
  kUpdateNone = 0,         // the program is up to date
  kUpdateReady = 1,        // a verified file waits at fFilePath
  kUpdateFeedFailed = 2,   // the appcast could not be read
  kUpdateDownloadFailed = 3,
  kUpdateBadSignature = 4,  // the download did not verify and was deleted
};

struct TUpdateCheckResult {
  EUpdateStatus fStatus = kUpdateNone;
  std::string fVersion;
  std::string fFilePath;
  std::string fError;
};

// The feed address in use (tests point it at a local server); empty restores
// the shipped one.
void SetUpdateFeedURL(const std::string& url);
std::string UpdateFeedURL();
// Where verified downloads are kept (the caches' "Updates" folder).
std::string UpdateDownloadFolder();

// The whole check, on the calling thread (a worker): feed, newest item,
// download, verification.
TUpdateCheckResult CheckForUpdateNow(const std::string& currentVersion);

// The explicit check with its user interface (the toolkit side installs it);
// TTargetApplication::CheckForApplicationUpdate calls it.
using TUpdateCheckHook = void (*)();
extern TUpdateCheckHook gUpdateCheckHook;
