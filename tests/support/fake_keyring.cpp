#include "support/fake_keyring.h"

bool TFakeKeyring::StoreSecret(const std::string& account, const std::string& secret,
                               std::string& error) {
  if (fUnavailable) {
    error = "keyring unavailable";
    return false;
  }
  ++fStores;
  fSecrets[account] = secret;
  return true;
}

bool TFakeKeyring::LookupSecret(const std::string& account, std::string& secret, bool& found,
                                std::string& error) {
  secret.clear();
  found = false;
  if (fUnavailable) {
    error = "keyring unavailable";
    return false;
  }
  auto at = fSecrets.find(account);
  if (at != fSecrets.end()) {
    secret = at->second;
    found = true;
  }
  return true;
}

bool TFakeKeyring::ClearSecret(const std::string& account, std::string& error) {
  if (fUnavailable) {
    error = "keyring unavailable";
    return false;
  }
  fSecrets.erase(account);
  return true;
}
