#pragma once
// The remembered account for cloud sync. The password lives in the desktop
// keyring; the settings keep only the user name (the "loginstuff" text, "G"
// followed by the name). Older settings held the password itself, encoded
// reversibly with the name as key; such a value is read once, moved to the
// keyring and removed from the settings file.

#include <string>

class TKeyring;

// The old stored form: two upper-case hexadecimal digits per password byte.
// False (and an empty password) when the text is not of that form.
bool DecodeAccountPassword(const std::string& stored, const std::string& accountName,
                           std::string& password);

// Splits a "loginstuff" text at its first "G": the old encoded password before
// it (empty in the current form) and the user name after it. False for an
// empty text or one without "G".
bool SplitSavedAccountText(const std::string& text, std::string& encodedPassword,
                           std::string& userName);

// Remembers the account: the password goes to the keyring, the name to the
// settings. False (and nothing remembered) when the keyring refused the
// password or a text is empty.
bool SaveAccount(const std::string& userName, const std::string& password,
                 TKeyring* keyring = nullptr);
// Reads the remembered account. An old encoded password is moved to the
// keyring and the settings rewritten without it; when the keyring cannot take
// it the old value stays as it was for a later try and the decoded password
// is still answered. True when both name and password are known.
bool LoadSavedAccount(std::string& userName, std::string& password, TKeyring* keyring = nullptr);
// Forgets the account: its keyring entry and the settings text.
void ForgetSavedAccount(TKeyring* keyring = nullptr);
