#include "platform/services/keyring.h"

#include <libsecret/secret.h>

#include <mutex>

namespace {

const SecretSchema* AccountSchema() {
  static const SecretSchema schema = {
      "com.brackwyn.Quorvandel.Account",
      SECRET_SCHEMA_NONE,
      {
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

std::string TakeError(GError* error) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown keyring error";
  if (error != nullptr) g_error_free(error);
  return text;
}

std::mutex gKeyringLock;
TKeyring* gKeyring = nullptr;
TSecretServiceKeyring* gDefaultKeyring = nullptr;

}  // namespace

bool TSecretServiceKeyring::StoreSecret(const std::string& account, const std::string& secret,
                                        std::string& error) {
  GError* gerror = nullptr;
  const std::string label = "Quorvandel sync account " + account;
  const gboolean ok =
      secret_password_store_sync(AccountSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                 secret.c_str(), nullptr, &gerror, "account", account.c_str(),
                                 nullptr);
  if (!ok || gerror != nullptr) {
    error = TakeError(gerror);
    return false;
  }
  return true;
}

bool TSecretServiceKeyring::LookupSecret(const std::string& account, std::string& secret,
                                         bool& found, std::string& error) {
  secret.clear();
  found = false;
  GError* gerror = nullptr;
  gchar* value = secret_password_lookup_sync(AccountSchema(), nullptr, &gerror, "account",
                                             account.c_str(), nullptr);
  if (gerror != nullptr) {
    if (value != nullptr) secret_password_free(value);
    error = TakeError(gerror);
    return false;
  }
  if (value != nullptr) {
    secret = value;
    found = true;
    secret_password_free(value);  // wipes the copy libsecret made
  }
  return true;
}

bool TSecretServiceKeyring::ClearSecret(const std::string& account, std::string& error) {
  GError* gerror = nullptr;
  secret_password_clear_sync(AccountSchema(), nullptr, &gerror, "account", account.c_str(),
                             nullptr);
  if (gerror != nullptr) {
    error = TakeError(gerror);
    return false;
  }
  return true;
}

TKeyring* GetKeyring() {
  std::lock_guard<std::mutex> hold(gKeyringLock);
  if (gKeyring != nullptr) return gKeyring;
  if (gDefaultKeyring == nullptr) gDefaultKeyring = new TSecretServiceKeyring();
  return gDefaultKeyring;
}

void SetKeyring(TKeyring* keyring) {
  std::lock_guard<std::mutex> hold(gKeyringLock);
  gKeyring = keyring;
}
