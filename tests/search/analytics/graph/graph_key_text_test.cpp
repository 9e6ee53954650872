// Search texts run on another module: legacy bytes made Unicode, a leading
// "=" dropped, and key numbers rewritten into the module's numbering.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "search/analytics/graph/graph_key_text.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"
#include "text/user/text_chars.h"

namespace {

void Fill(TStrArray& list, std::initializer_list<const char*> items) {
  for (const char* s : items) list.Add(s);
}

TEST(GraphKeyText, KeyNumbersBecomeTheModulesOwnKeyText) {
  TStrArray greek, hebrew, combined;
  Fill(greek, {"G10", "G20", "G24, G25"});
  Fill(hebrew, {"H1000", "H1253, H1254"});
  Fill(combined, {"gk1", "gk2", "gk3", "gk4h", "gk5h"});
  struct Case {
    const char* name;
    bool tool, gk;
    int16_t mode;
    const char* keyList;
    const char* key;
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"hebrew on the other numbering", false, true, 0, "H1254", "H1254", "=H1254 and", "=gk5h and"},
      {"keys in any case", false, true, 0, "h1254", "H1254", "H1254", "gk5h"},
      {"greek", false, true, 0, "G25", "G25", "G25 G25", "gk3 G25"},
      {"same numbering", false, false, 0, "H1254", "H1254", "=H1254", "=H1254"},
      {"mode 1 turns it round", false, false, 1, "H1254", "H1254", "=H1254", "=gk5h"},
      {"tool modules always", true, false, 1, "G20", "G20", "G20", "gk2"},
      {"key not in the text", false, true, 0, "H1254", "H1254", "=agape", "=agape"},
      {"no entry lists it", false, true, 0, "H9999", "H9999", "H9999", "H9999"},
      {"empty key list", false, true, 0, "", "H1254", "H1254", "H1254"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TModuleKeyTexts module;
    module.toolModule = c.tool;
    module.gkNumbering = c.gk;
    module.greekTable = &greek;
    module.hebrewTable = &hebrew;
    module.combinedKeys = &combined;
    TStrArray keys;
    if (*c.keyList != 0) keys.Add(c.keyList);
    TTextChars original(false, false);
    original.Append(c.text);
    TTextChars* buffer = &original;
    std::unique_ptr<TTextChars> made;
    TranslateKeyNumber(c.mode, keys, c.key, made, buffer, module);
    EXPECT_EQ(buffer->GetText(), c.want);
    EXPECT_EQ(buffer == &original, std::string(c.text) == c.want);
    EXPECT_EQ(original.GetText(), c.text);  // the caller's text stays
  }
}

TEST(GraphKeyText, EntryTextsAreTidiedForAnotherModule) {
  TTextChars original(false, false);
  original.Append("=agape");
  TTextChars* buffer = &original;
  std::unique_ptr<TTextChars> made;
  DropLeadingEquals(buffer, made);
  EXPECT_EQ(buffer, made.get());
  EXPECT_EQ(buffer->GetText(), "agape");
  DropLeadingEquals(buffer, made);  // nothing more to drop
  EXPECT_EQ(buffer->GetText(), "agape");

  const std::string word = "\xCE\xBB\xCE\xBF\xCE\xB3\xCE\xBF\xCF\x82";  // logos, unaccented
  int16_t script = 0;
  std::string legacy;
  UnicodeToLegacyText(word, script, legacy);
  ASSERT_EQ(script, kScriptGreek);
  TTextChars stored(false, false);
  stored.Append(legacy);
  buffer = &stored;
  made.reset();
  ConvertLegacySearchText(kScriptGreek, buffer, made);
  EXPECT_EQ(buffer, made.get());
  EXPECT_EQ(buffer->GetText(), word);
  EXPECT_EQ(stored.GetText(), legacy);
}

}  // namespace
