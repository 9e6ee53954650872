// Program links to entry windows and citations of entries.

#include "documents/entry/entry_links.h"

#include <gtest/gtest.h>

#include "documents/export/single_verse.h"
#include "entry_test_support.h"
#include "platform/services/program_links.h"

using namespace entrytest;

namespace {

class TLinkDoc : public TTestEntryDoc {
 public:
  using TTestEntryDoc::TTestEntryDoc;
  void GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                   std::string& moduleName) override {
    kind = 1;
    usesEntry = fUses;
    reference = fReference;
    moduleName = "MOD";
  }
  bool fUses = true;
  std::string fReference;
};

struct LinkFixture : DocsFixture<TLinkDoc> {
  TLinkDoc& Make(int16_t kind, bool uses, const std::string& reference, const std::string& entry) {
    TLinkDoc& doc = Add(kind, u"L");
    doc.fUses = uses;
    doc.fReference = reference;
    doc.SetEntry(entry);
    return doc;
  }
};

TEST(EntryLinks, PartsByKindAndEntry) {
  LinkFixture f;
  struct Case {
    int16_t kind;
    bool uses;
    std::string reference, entry, want;
  };
  const Case cases[] = {
      {kEntrySearchTab, true, "W", "  in the beginning ", "search/MOD?in_the_beginning"},
      {kEntrySearchTab, true, "V", "John 3:16", "read/MOD?John_3:16"},
      {kEntrySearchAll, true, "", "love", "research/MOD?love"},
      {kEntryReference, false, "John 3:16", "", "read/MOD#John_3:16"},
      {kEntryMap, false, "Jerusalem", "", "locate/MOD?Jerusalem"},
      {kEntryReference, false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    TLinkDoc& doc = f.Make(c.kind, c.uses, c.reference, c.entry);
    TEntryLinkParts parts;
    const bool any = GetEntryLinkParts(&doc, false, parts);
    EXPECT_EQ(any, !c.want.empty());
    if (any) EXPECT_EQ(AssembleEntryLink("", parts), c.want);
  }
}

TEST(EntryLinks, PartsAreEncodedAndParseBackUnchanged) {
  TEntryLinkParts parts;
  parts.action = "search";
  parts.module = "My Mod";
  parts.query = "100% d & \xC3\xA9\x01";
  const std::string link = AssembleEntryLink(kProgramLinkScheme, parts);
  // No blank, control byte or byte above 127 is left in the link itself.
  for (char c : link) EXPECT_TRUE(c > ' ' && static_cast<unsigned char>(c) < 128) << link;
  parts.query.pop_back();
  const std::string clean = AssembleEntryLink(kProgramLinkScheme, parts);
  std::string query, action, module, params, scroll;
  ASSERT_TRUE(GetQuorvaLinkParamsOK(clean, query, action, module, params, scroll));
  EXPECT_EQ(action, "search");
  EXPECT_EQ(module, "My_Mod");
  EXPECT_EQ(query, "100%_d_&_\xC3\xA9");
  // A control character in an entry makes the parser refuse the link.
  EXPECT_FALSE(GetQuorvaLinkParamsOK(link, query, action, module, params, scroll));
}

TEST(EntryLinks, CitationIsCutAtWholeCharacters) {
  const std::string entry(200, 'x');
  const std::string citation = MakeCitationText("MOD", "John 1:1", entry, true);
  EXPECT_EQ(citation.size(), 126u);
  EXPECT_EQ(citation.back(), ']');
  EXPECT_EQ(citation.substr(0, 15), "[MOD, John 1:1,");

  // A two-byte character across byte 125 is left out whole.
  const std::string prefix = "[M, R, ";  // 7 bytes
  std::string accented(116, 'a');
  accented += "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // from byte 123 of the citation
  const std::string cut = MakeCitationText("M", "R", accented, true);
  EXPECT_EQ(cut, prefix + std::string(116, 'a') + "\xC3\xA9]");
  EXPECT_EQ(MakeCitationText("M", "R", "short", true), "[M, R, short]");
}

TEST(EntryLinks, LinkFragmentIsUnderlinedAndMarkedUTF8WhenTheEntryIsUsed) {
  LinkFixture f;
  TLinkDoc& doc = f.Make(kEntrySearchTab, true, "W", "love");
  std::unique_ptr<TSingleVerse> verse = MakeLinkVerse(&doc, false);
  ASSERT_TRUE(verse);
  EXPECT_EQ(verse->Text(), std::string(kWebLinkPrefix) + "search/MOD?love");
  EXPECT_TRUE(verse->fHasUTF8Chars);
  ASSERT_GE(verse->RunCount(), 1);
  EXPECT_EQ(verse->Run(1)->stFace, 4);
  EXPECT_EQ(verse->Run(1)->stSize, 12);
  TLinkDoc& none = f.Make(kEntryReference, false, "", "");
  EXPECT_FALSE(MakeLinkVerse(&none, false));
}

}  // namespace
