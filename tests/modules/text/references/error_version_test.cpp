#include "modules/text/references/error_version.h"

#include <gtest/gtest.h>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "settings/records/pane_display_rec.h"
#include "support/temp_path_override.h"
#include "text/user/error_record.h"

namespace {

TEST(ErrorVersionTest, StandsInForAFailedText) {
  TTempPathOverride temp;
  auto text = std::make_unique<TVersionError>("MISSING", emFileError);
  EXPECT_EQ(text->GetModuleName(), "MISSING");
  EXPECT_EQ(text->fLoadError, emFileError);
  EXPECT_TRUE(text->HasLoadError());
  EXPECT_EQ(text->GetNumUnits(), 1);
  EXPECT_EQ(text->fLang, 1);
  EXPECT_TRUE(text->IsUnicode());
  EXPECT_EQ(text->fLongName, "ERROR");
  EXPECT_EQ(text->fInfoLength, 5);
  EXPECT_EQ(text->fInfoText->GetSize(), 5);
  ASSERT_EQ(text->fBookNames->Count(), 1);
  std::string name;
  text->GetBookName(1, name);
  EXPECT_EQ(name, "Error");
  EXPECT_EQ(text->fBookAbbrevs->Get(1), "ERROR");
  EXPECT_EQ(text->fVsTable->fBookCount, 0);
  EXPECT_EQ(text->fVsMatch->fVsTable, text->fVsTable.get());
  EXPECT_NE(text->fVerseDisplay, nullptr);

  // Every query answers safely.
  int32_t verse = -32766;
  bool ok = true;
  ModuleToStandardVerse(verse, text.get(), ok);
  EXPECT_FALSE(ok);
  std::string ref = "old";
  text->GetVerseRefText(-32766, ref);
  TVsGroupArray list;
  TError error(nullptr, 0, false);
  std::string typed = "Gen 1:1";
  bool err = false;
  text->ParseReferences(typed, list, err, false, true, error);
  EXPECT_TRUE(err);
  int16_t one = -1;
  typed = "Gen 1:1";
  text->ParseReference(typed, one, error);
  EXPECT_EQ(one, 0);
  text.reset();  // frees only what it made (checked under the sanitizers)
}

}  // namespace
