#pragma once
// An in-memory keyring for tests; it can be told to refuse every request.

#include <map>
#include <string>

#include "platform/services/keyring.h"

class TFakeKeyring : public TKeyring {
 public:
  std::string ClassName() const override { return "TFakeKeyring"; }
  bool StoreSecret(const std::string& account, const std::string& secret,
                   std::string& error) override;
  bool LookupSecret(const std::string& account, std::string& secret, bool& found,
                    std::string& error) override;
  bool ClearSecret(const std::string& account, std::string& error) override;

  std::map<std::string, std::string> fSecrets;
  bool fUnavailable = false;
  int fStores = 0;
};
