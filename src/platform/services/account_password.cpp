#include "platform/services/account_password.h"

#include <openssl/sha.h>

#include <array>
#include <cstdint>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/services/keyring.h"

namespace {

// The key stream of the old form: SHA-256 blocks of a fixed tag, the name and
// a block counter.
class TKeyStream {
 public:
  explicit TKeyStream(const std::string& name) : fName(name) {}
  uint8_t Next() {
    if (fUsed == fBlock.size()) {
      std::string input = "qvn-account\x1f" + fName + "\x1f";
      for (int shift = 24; shift >= 0; shift -= 8) {
        input.push_back(static_cast<char>((fCounter >> shift) & 0xFF));
      }
      SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), fBlock.data());
      ++fCounter;
      fUsed = 0;
    }
    return fBlock[fUsed++];
  }

 private:
  std::string fName;
  std::array<unsigned char, SHA256_DIGEST_LENGTH> fBlock{};
  size_t fUsed = SHA256_DIGEST_LENGTH;
  uint32_t fCounter = 0;
};

int PasswordHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

TKeyring* KeyringOr(TKeyring* keyring) { return keyring != nullptr ? keyring : GetKeyring(); }

void WriteLoginText(const std::string& text) {
  SetStrSetting(kSettingLoginStuff, text);
}

}  // namespace

bool DecodeAccountPassword(const std::string& stored, const std::string& accountName,
                           std::string& password) {
  password.clear();
  if (stored.size() % 2 != 0) return false;
  std::string out;
  out.reserve(stored.size() / 2);
  TKeyStream key(accountName);
  for (size_t i = 0; i < stored.size(); i += 2) {
    const int high = PasswordHexDigit(stored[i]);
    const int low = PasswordHexDigit(stored[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<char>(((high << 4) | low) ^ key.Next()));
  }
  password = std::move(out);
  return true;
}

bool SplitSavedAccountText(const std::string& text, std::string& encodedPassword,
                           std::string& userName) {
  encodedPassword.clear();
  userName.clear();
  const size_t g = text.find('G');
  if (g == std::string::npos) return false;
  encodedPassword = text.substr(0, g);
  userName = text.substr(g + 1);
  return true;
}

bool SaveAccount(const std::string& userName, const std::string& password, TKeyring* keyring) {
  if (userName.empty() || password.empty()) return false;
  std::string error;
  if (!KeyringOr(keyring)->StoreSecret(userName, password, error)) {
    WriteDebugLog("SaveAccount: the keyring refused the password: " + error);
    return false;
  }
  WriteLoginText("G" + userName);
  return true;
}

bool LoadSavedAccount(std::string& userName, std::string& password, TKeyring* keyring) {
  userName.clear();
  password.clear();
  std::string encoded;
  if (!SplitSavedAccountText(GetStrSetting(kSettingLoginStuff), encoded, userName)) return false;
  if (userName.empty()) return false;
  TKeyring* ring = KeyringOr(keyring);
  std::string error;
  if (!encoded.empty()) {
    std::string old;
    if (!DecodeAccountPassword(encoded, userName, old)) {
      // Not a value this program wrote; keep only the name.
      WriteDebugLog("LoadSavedAccount: the stored password could not be read; it was dropped");
      WriteLoginText("G" + userName);
    } else if (ring->StoreSecret(userName, old, error)) {
      WriteLoginText("G" + userName);
      password = std::move(old);
      return true;
    } else {
      WriteDebugLog("LoadSavedAccount: the old password stays until the keyring can take it: " +
                    error);
      password = std::move(old);
      return true;
    }
  }
  bool found = false;
  if (!ring->LookupSecret(userName, password, found, error)) {
    WriteDebugLog("LoadSavedAccount: the keyring could not be asked: " + error);
    return false;
  }
  return found && !password.empty();
}

void ForgetSavedAccount(TKeyring* keyring) {
  std::string encoded, userName;
  if (SplitSavedAccountText(GetStrSetting(kSettingLoginStuff), encoded, userName) &&
      !userName.empty()) {
    std::string error;
    if (!KeyringOr(keyring)->ClearSecret(userName, error)) {
      WriteDebugLog("ForgetSavedAccount: " + error);
    }
  }
  WriteLoginText("");
}
