#include "framework/target/updates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/enciphered_values.h"
#include "foundation/setting_descriptors.h"
#include "framework/net/web_transport.h"
#include "framework/target/registry_values.h"
#include "framework/target/target_application.h"
#include "platform/data/registry.h"

namespace fs = std::filesystem;

TUpdateCheckHook gUpdateCheckHook = nullptr;

namespace {

// The key the program's releases are signed with.
constexpr const char* kShippedUpdatePublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAXbnBQB+x7viMZunofFffL0Ype6yW2XMyRsOgQ0mlsVQ=\n"
    "-----END PUBLIC KEY-----\n";

constexpr int32_t kIntervalSeconds[] = {3600, 86400, 604800, 2592000};
// An appcast is a small text; anything far larger is not one.
constexpr size_t kMaxAppcastBytes = 4 * 1024 * 1024;
constexpr int64_t kMaxUpdateBytes = int64_t{2} * 1024 * 1024 * 1024;

std::mutex gFeedLock;
std::string gFeedURL;

class TUpdateTask : public TWebTransferTask {
 public:
  void NotifyFinished() override { fDone = true; }
  void NotifyError(const std::string& text) override { fError = text.empty() ? "failed" : text; }
  bool fDone = false;
  std::string fError;
};

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return "";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = !in.bad();
  return bytes;
}

// The last part of the address's path, when it is a plain file name.
std::string DownloadName(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  bool plain = !name.empty() && name[0] != '.' && name.size() <= 120;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '-' || c == '_' || c == '+';
    plain = plain && allowed;
  }
  return plain ? name : "Quorvandel-update";
}

bool IsHttps(const std::string& url) {
  return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

}  // namespace

const SettingRec kSettingUpdatePublicKey = MakeStrSetting("updatepublickey", slLocal, kShippedUpdatePublicKey);

int32_t UpdateIntervalSeconds(int16_t code) {
  if (code < 1 || code > 4) code = 1;
  return kIntervalSeconds[code - 1];
}

int16_t UpdateIntervalCode(int32_t seconds) {
  switch (seconds) {
    case 86400: return 2;
    case 604800: return 3;
    case 2592000: return 4;
    default: return 1;
  }
}

void ConfigureUpdateLibrary(int16_t intervalCode, bool automatic) {
  WriteRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "CheckForUpdates", automatic ? "1" : "0");
  WriteRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "UpdateInterval",
                       std::to_string(UpdateIntervalSeconds(intervalCode)));
}

void GetUpdateSettings(int16_t& intervalCode, bool& automatic, bool& third) {
  std::string text;
  automatic = ReadRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "CheckForUpdates", text) && text == "1";
  int32_t seconds = 0;
  if (ReadRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "UpdateInterval", text)) {
    seconds = RegistryTextToInt(text);
  }
  intervalCode = UpdateIntervalCode(seconds);
  third = false;
}

bool ParseAppcast(const std::string& xml, std::vector<TAppcastItem>& items, std::string& error) {
  items.clear();
  if (xml.size() > kMaxAppcastBytes) {
    error = "the appcast is too large";
    return false;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("the appcast is not XML: ") + parsed.description();
    return false;
  }
  const pugi::xml_node channel = doc.child("rss").child("channel");
  if (!channel) {
    error = "the appcast has no channel";
    return false;
  }
  for (pugi::xml_node item : channel.children("item")) {
    const pugi::xml_node enclosure = item.child("enclosure");
    if (!enclosure) continue;
    TAppcastItem entry;
    entry.fTitle = item.child_value("title");
    entry.fURL = enclosure.attribute("url").value();
    entry.fVersion = enclosure.attribute("sparkle:version").value();
    if (entry.fVersion.empty()) entry.fVersion = item.child_value("sparkle:version");
    entry.fSignature = enclosure.attribute("sparkle:edSignature").value();
    const std::string length = enclosure.attribute("length").value();
    if (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos && length.size() < 19) {
      entry.fLength = std::stoll(length);
    }
    if (entry.fURL.empty() || entry.fVersion.empty()) continue;
    items.push_back(std::move(entry));
  }
  return true;
}

int CompareVersions(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    int64_t x = 0, y = 0;
    while (i < a.size() && a[i] >= '0' && a[i] <= '9') x = std::min<int64_t>(x * 10 + (a[i++] - '0'), 1000000000);
    while (j < b.size() && b[j] >= '0' && b[j] <= '9') y = std::min<int64_t>(y * 10 + (b[j++] - '0'), 1000000000);
    if (x != y) return x < y ? -1 : 1;
    // Skip the separator (or anything that is not a digit).
    while (i < a.size() && (a[i] < '0' || a[i] > '9')) ++i;
    while (j < b.size() && (b[j] < '0' || b[j] > '9')) ++j;
  }
  return 0;
}

const TAppcastItem* NewestUpdate(const std::vector<TAppcastItem>& items, const std::string& current) {
  const TAppcastItem* best = nullptr;
  for (const TAppcastItem& item : items) {
    if (CompareVersions(item.fVersion, current) <= 0) continue;
    if (best == nullptr || CompareVersions(item.fVersion, best->fVersion) > 0) best = &item;
  }
  return best;
}

bool VerifyUpdateSignature(const std::string& filePath, const std::string& signatureBase64,
                           const std::string& publicKeyPem) {
  const TBytes signature = Base64URLDecode(signatureBase64);
  if (signature.size() != 64) return false;
  bool ok = false;
  const std::string data = ReadAll(filePath, ok);
  if (!ok) return false;
  BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
  if (bio == nullptr) return false;
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (key == nullptr) {
    WriteDebugLog("The update public key is not a PEM public key");
    return false;
  }
  bool verified = false;
  if (EVP_PKEY_id(key) == EVP_PKEY_ED25519) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context != nullptr && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1) {
      verified = EVP_DigestVerify(context, signature.data(), signature.size(),
                                  reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    }
    EVP_MD_CTX_free(context);
  } else {
    WriteDebugLog("The update public key is not an Ed25519 key");
  }
  EVP_PKEY_free(key);
  return verified;
}

void SetUpdateFeedURL(const std::string& url) {
  std::lock_guard<std::mutex> lock(gFeedLock);
  gFeedURL = url;
}

std::string UpdateFeedURL() {
  std::lock_guard<std::mutex> lock(gFeedLock);
  return gFeedURL.empty() ? std::string(kDefaultUpdateFeedURL) : gFeedURL;
}

std::string UpdateDownloadFolder() { return GetCachesFolderPath() + "Updates/"; }

TUpdateCheckResult CheckForUpdateNow(const std::string& currentVersion) {
  TUpdateCheckResult result;
  TUpdateTask feed;
  std::ostringstream feedText;
  feed.fBaseURL = UpdateFeedURL();
  feed.fResponseStream = &feedText;
  DoStartStream(feed);
  if (!feed.fDone) {
    result.fStatus = kUpdateFeedFailed;
    result.fError = feed.fError;
    return result;
  }
  std::vector<TAppcastItem> items;
  if (!ParseAppcast(feedText.str(), items, result.fError)) {
    result.fStatus = kUpdateFeedFailed;
    return result;
  }
  const TAppcastItem* newest = NewestUpdate(items, currentVersion);
  if (newest == nullptr) return result;
  result.fVersion = newest->fVersion;
  if (!IsHttps(newest->fURL) || newest->fSignature.empty()) {
    // Only signed files fetched over HTTPS are taken at all.
    result.fStatus = kUpdateBadSignature;
    result.fError = "the update is not signed or not served over HTTPS";
    return result;
  }
  const std::string folder = UpdateDownloadFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string finalPath = folder + DownloadName(newest->fURL);
  // The file carries no runnable name until it has verified.
  const std::string unverified = finalPath + ".unverified";
  fs::remove(unverified, ec);
  fs::remove(unverified + ".part", ec);
  TUpdateTask download;
  download.fBaseURL = newest->fURL;
  download.fLocalPath = unverified;
  DoStartFileDown(download);
  if (!download.fDone) {
    fs::remove(unverified, ec);
    fs::remove(unverified + ".part", ec);
    result.fStatus = kUpdateDownloadFailed;
    result.fError = download.fError;
    return result;
  }
  const int64_t size = static_cast<int64_t>(fs::file_size(unverified, ec));
  const bool sizeOK = !ec && size <= kMaxUpdateBytes && (newest->fLength < 0 || newest->fLength == size);
  if (!sizeOK || !VerifyUpdateSignature(unverified, newest->fSignature, GetStrSetting(kSettingUpdatePublicKey))) {
    fs::remove(unverified, ec);
    WriteDebugLog("An update download did not verify and was deleted: " + newest->fURL);
    result.fStatus = kUpdateBadSignature;
    result.fError = "the update's signature does not verify";
    return result;
  }
  fs::rename(unverified, finalPath, ec);
  if (ec) {
    fs::remove(unverified, ec);
    result.fStatus = kUpdateDownloadFailed;
    result.fError = "could not keep the update file";
    return result;
  }
  result.fStatus = kUpdateReady;
  result.fFilePath = finalPath;
  return result;
}

void TTargetApplication::CheckForApplicationUpdate() {
  if (gUpdateCheckHook != nullptr) gUpdateCheckHook();
}
