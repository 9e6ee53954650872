#pragma once
// Secrets kept by the desktop's keyring (the Secret Service), never in the
// settings files. The program reaches the keyring through TKeyring so tests
// can put an in-memory one in its place.

#include <memory>
#include <string>

#include "foundation/obj.h"

class TKeyring : public TObj {
 public:
  // Stores (or replaces) the secret of an account. False when the keyring
  // could not take it; error then says why.
  virtual bool StoreSecret(const std::string& account, const std::string& secret,
                           std::string& error) = 0;
  // found := whether the keyring holds a secret for the account. False only
  // when the keyring could not be asked.
  virtual bool LookupSecret(const std::string& account, std::string& secret, bool& found,
                            std::string& error) = 0;
  // Removes the account's secret; true also when there was none.
  virtual bool ClearSecret(const std::string& account, std::string& error) = 0;
};

// The Secret Service through libsecret, under the program's own schema.
class TSecretServiceKeyring : public TKeyring {
 public:
  std::string ClassName() const override { return "TSecretServiceKeyring"; }
  bool StoreSecret(const std::string& account, const std::string& secret,
                   std::string& error) override;
  bool LookupSecret(const std::string& account, std::string& secret, bool& found,
                    std::string& error) override;
  bool ClearSecret(const std::string& account, std::string& error) override;
};

// The keyring the program uses: by default a TSecretServiceKeyring made on
// first use.
TKeyring* GetKeyring();
// Replaces it (tests install an in-memory keyring); nil restores the default.
// The keyring is borrowed.
void SetKeyring(TKeyring* keyring);
