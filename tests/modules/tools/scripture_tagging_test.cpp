// Scripture references in page bytes becoming verse links of three texts.

#include "modules/tools/scripture_tagging.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/user/error_record.h"

namespace {

class ScriptureTaggingTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    TTextModuleSpec genesisOnly = MakeOneWordTextSpec("v");
    genesisOnly.chapterVerses = {{3, 2}};
    genesisOnly.bookNames = {"Genesis"};
    genesisOnly.bookAbbrevs = {"Gen"};
    genesisOnly.verseStarts.resize(5);
    genesisOnly.codes.resize(5);
    genesisOnly.entries.resize(5);
    fFirst = Open("KJVT", genesisOnly);
    fSecond = Open("ASVT", MakeOneWordTextSpec("v"));
  }
  std::unique_ptr<TVersion> Open(const std::string& name, TTextModuleSpec spec) {
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return text;
  }
  // The link the reference becomes when text n reads it.
  std::string Link(int n, const std::string& reference) {
    TVersion* text = n == 1 ? fFirst.get() : fSecond.get();
    TVsGroupArray ranges;
    TError record(nullptr, 0, false);
    record.fContinue = true;
    std::string prepared = reference;
    bool err = false;
    text->ParseReferences(prepared, ranges, err, false, false, record);
    EXPECT_EQ(ranges.GetRangeCount(), 1) << reference;
    return "<a id=\"Quorva," + std::to_string(n) + "," + std::to_string(ranges.GetFirstVerse(1)) + "," +
           std::to_string(ranges.GetLastVerse(1)) + "\" class=\"quorvaverse\">" + reference + "</a>";
  }
  std::string Tag(const std::string& page, bool chapters, bool& changed) {
    TCharArray chars(page);
    int32_t length = chars.GetSize();
    TagScriptureReferences(fFirst.get(), fSecond.get(), nullptr, changed, true, chapters, length, chars);
    EXPECT_LE(length, chars.GetSize());
    return chars.GetStr(0, length);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fFirst;
  std::unique_ptr<TVersion> fSecond;
};

TEST_F(ScriptureTaggingTest, ReferencesBecomeLinksOfTheFirstTextThatReadsThem) {
  ASSERT_NE(fFirst, nullptr);
  ASSERT_NE(fSecond, nullptr);
  struct Case {
    std::string page;
    bool chapters;
    std::string want;
  };
  const Case cases[] = {
      {"See Genesis 1:2 today.", false, "See " + Link(1, "Genesis 1:2") + " today."},
      {"<p>Genesis 1:1-3, then Exodus 1:4</p>", false,
       "<p>" + Link(1, "Genesis 1:1-3") + ", then " + Link(2, "Exodus 1:4") + "</p>"},
      {"Genesis 2", true, Link(1, "Genesis 2")},
      // A chapter alone only when asked; no such book or verse; a word that
      // merely ends like a book.
      {"Genesis 2", false, "Genesis 2"},
      {"Matthew 1:1 and Genesis 9:9", false, "Matthew 1:1 and Genesis 9:9"},
      {"xGenesis 1:2 Genesis 1:2x", false, "xGenesis 1:2 Genesis 1:2x"},
      // Markup and the text of existing links stay as they are.
      {"<a href=\"#\">Genesis 1:2</a> <p title=\"Genesis 1:2\">x</p>", false,
       "<a href=\"#\">Genesis 1:2</a> <p title=\"Genesis 1:2\">x</p>"},
      {"<A HREF=\"#\">Genesis 1:1</A> Genesis 1:2", false, "<A HREF=\"#\">Genesis 1:1</A> " + Link(1, "Genesis 1:2")},
      // A cut tag or page ends the work without reading past it.
      {"Genesis 1:", false, "Genesis 1:"},
      {"<p title=\"Genesis 1:2", false, "<p title=\"Genesis 1:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    bool changed = false;
    EXPECT_EQ(Tag(c.page, c.chapters, changed), c.want);
    EXPECT_EQ(changed, c.want != c.page);
  }
}

TEST_F(ScriptureTaggingTest, OnlyTheGivenLengthIsReadAndNothingWithoutTexts) {
  TCharArray chars(std::string("Genesis 1:2 Genesis 1:3"));
  int32_t length = 11;
  bool changed = false;
  TagScriptureReferences(fFirst.get(), nullptr, nullptr, changed, true, false, length, chars);
  ASSERT_TRUE(changed);
  EXPECT_EQ(chars.GetStr(0, length), Link(1, "Genesis 1:2"));

  // A length past the array is held to it; no text, nothing changes.
  TCharArray other(std::string("Genesis 1:2"));
  length = 500;
  TagScriptureReferences(nullptr, nullptr, nullptr, changed, true, false, length, other);
  EXPECT_FALSE(changed);
  EXPECT_EQ(other.GetStr(0, other.GetSize()), "Genesis 1:2");
  length = 500;
  TagScriptureReferences(fFirst.get(), nullptr, nullptr, changed, true, false, length, other);
  EXPECT_EQ(other.GetStr(0, length), Link(1, "Genesis 1:2"));
}

}  // namespace
