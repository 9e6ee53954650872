// Linking in an editable text without a window: a selected list of
// references becomes one link per reference in the module editor and one in
// the note editor; automatic linking passes over paragraphs that hold a link
// where the document asks for that.

#include "windows/text/edit_text_doc.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "text/conversion/legacy_convert.h"
#include "windows/dialogs/link_dialog_client.h"
#include "foundation/settings_cache.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// The [start, end) stretches of the text in the link style.
std::vector<std::pair<int32_t, int32_t>> LinkedStretches(const TText& text) {
  std::vector<std::pair<int32_t, int32_t>> stretches;
  for (int32_t run = 1; run <= text.fRunCount; ++run) {
    const TStyleElem* style = text.Style(text.fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (style != nullptr && IsLinkStyle(*style, kLinkColour)) {
      stretches.emplace_back(text.RunStart(run), text.fRuns[static_cast<size_t>(run - 1)].fEnd);
    }
  }
  return stretches;
}

TEST(EditTextDoc, ASelectedListLinksEachReferenceOutsideTheNoteEditor) {
  const bool european = GetBoolSetting(kSettingUseEuropeanVerseNotation);
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
  struct Case {
    int16_t kind;
    const char* chars;
    std::vector<std::pair<int32_t, int32_t>> want;
  };
  const Case cases[] = {
      {52, "Gen 3:16, 18", {{0, 8}, {10, 12}}},
      {52, "http://x.org", {{0, 12}}},  // never split at the colon of an address
      {52, "[Lex, word, a]", {{0, 14}}},
      {50, "Gen 3:16, 18", {{0, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chars);
    TProtoEditDoc doc(nullptr, c.kind, nullptr, nullptr);
    doc.MakeEditText();
    TText* text = doc.EditText();
    ASSERT_NE(text, nullptr);
    text->SetTextString(c.chars, false);
    text->SetSelection(0, text->fLength);
    doc.LinkSelection(false, false, false);
    EXPECT_EQ(LinkedStretches(*text), c.want);
    EXPECT_EQ(text->fSelStart, 0);
    EXPECT_EQ(text->fSelEnd, text->fLength);
  }
  SetBoolSetting(kSettingUseEuropeanVerseNotation, european, true);
}

// A module editor with a link at position 1 of its text.
class TLinkedParagraphDoc : public TProtoEditDoc {
 public:
  TLinkedParagraphDoc() : TProtoEditDoc(nullptr, 52, nullptr, nullptr) {}
  bool ChecksExistingLinks() override { return true; }
  bool IsLinkAt(int32_t position) override { return position == 1; }
};

void FindRom(TProtoEditDoc*, const std::string& text, std::vector<std::pair<int32_t, int32_t>>& found) {
  for (size_t at = text.find("Rom "); at != std::string::npos; at = text.find("Rom ", at + 1)) {
    found.emplace_back(static_cast<int32_t>(at), 7);
  }
}

TEST(EditTextDoc, ParagraphsHoldingALinkKeepTheirReferencesUnlinkedWhereChecked) {
  TLinkedParagraphDoc doc;
  doc.MakeEditText();
  TText* text = doc.EditText();
  text->SetTextString("ab Rom 1:1\rcd Rom 2:2", false);
  gReferenceScanHook = FindRom;
  doc.LinkReferences(false, false, true);
  gReferenceScanHook = nullptr;
  EXPECT_EQ(LinkedStretches(*text), (std::vector<std::pair<int32_t, int32_t>>{{14, 21}}));
}

TEST(EditTextDoc, LinkingPassesOverLinksAndOnlyUnlinkingTakesThemAway) {
  struct Case {
    bool keepExisting;
    bool noNewLinks;
    std::vector<std::pair<int32_t, int32_t>> want;
  };
  const Case cases[] = {
      {false, false, {{0, 7}, {12, 19}}},
      {true, false, {{0, 7}, {12, 19}}},
      {false, true, {}},
      {true, true, {{0, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keepExisting << c.noNewLinks);
    TProtoEditDoc doc(nullptr, 52, nullptr, nullptr);
    doc.MakeEditText();
    TText* text = doc.EditText();
    text->SetTextString("Rom 1:1 and Rom 2:2", false);
    text->SetSelection(0, 7);
    doc.LinkSelection(false, false, false);
    ASSERT_EQ(LinkedStretches(*text), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}}));
    gReferenceScanHook = FindRom;
    doc.LinkReferences(c.keepExisting, c.noNewLinks, true);
    gReferenceScanHook = nullptr;
    EXPECT_EQ(LinkedStretches(*text), c.want);
  }
}

bool LookUpGreekModules(const std::u16string& name, TLinkModuleInfo& info) {
  info = TLinkModuleInfo{};
  if (name == u"Lex") {
    info.tool = true;
    info.fieldNames = {u"Greek", u"English"};
    info.fieldLanguages = {2, 1};
    return true;
  }
  if (name == u"GNT") {
    info.language = 2;
    return true;
  }
  return false;
}

TEST(EditTextDoc, PastedToolReferencesTakeTheLegacyEncodingOfTheirLanguage) {
  const std::string word = "\u03bb\u03cc\u03b3\u03bf\u03c2";
  int16_t script = 0;
  std::string legacy;
  UnicodeToLegacyText(word, script, legacy);
  ASSERT_FALSE(legacy.empty());
  const std::string stored = MacRomanToUTF8(legacy);
  ASSERT_NE(stored, word);
  struct Case {
    std::string target;
    std::string want;
  };
  const Case cases[] = {
      {"[Lex, Greek, " + word + "]", "[Lex, Greek, " + stored + "]"},
      {"[Lex,Greek," + word + "]", "[Lex, Greek, " + stored + "]"},
      // Field names are matched exactly; a field of language 1 stays.
      {"[Lex, greek, " + word + "]", "[Lex, greek, " + word + "]"},
      {"[Lex, English, " + word + "]", "[Lex, English, " + word + "]"},
      // A text's words field is in the text's language, its others are not.
      {"[GNT, W, " + word + "]", "[GNT, W, " + stored + "]"},
      {"[GNT, V, " + word + "]", "[GNT, V, " + word + "]"},
      {"[Nowhere, Greek, " + word + "]", "[Nowhere, Greek, " + word + "]"},
      {"Lex, Greek, " + word, "Lex, Greek, " + word},
  };
  const TLinkModuleLookup saved = gLinkModuleLookupHook;
  gLinkModuleLookupHook = LookUpGreekModules;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(LegacyToolLinkTarget(c.target), c.want);
  }
  gLinkModuleLookupHook = saved;
}

}  // namespace
