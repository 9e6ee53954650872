#pragma once
// The part of the search entry a construct item's text gives, and the fonts
// its text field uses by script.

#include <cstdint>
#include <string>

inline constexpr int16_t kCharacterListKind = 401;
inline constexpr int16_t kConstructAlertList = 7002;
inline constexpr int16_t kUnbalancedAlert = 22;
inline constexpr int16_t kEmptyCharacterListAlert = 35;
inline constexpr int16_t kNotMacRomanAlert = 38;

struct TGramTermRequest {
  std::string text;             // the item's text as bytes
  bool textIsUnicode = true;    // those bytes are UTF-8, else MacRoman
  int16_t kind = 0;
  int16_t script = 0;
  bool negated = false;
  bool plus = false;
  bool unicodeModule = true;
};

struct TGramTerm {
  std::string term;
  int16_t textOffset = 0;   // characters put in front of the typed text
  int16_t alertIndex = 0;   // of list 7002 when the term failed
  bool error = false;
};

// An empty text gives an empty term without error.
TGramTerm BuildGramSearchTerm(const TGramTermRequest& request);

struct TScriptFont {
  std::string name;  // empty: the program's Lato font specification
  int16_t size = 12;
  bool rightToLeft = false;
};
TScriptFont GetScriptFont(int16_t script);
