// The reference finder automatic linking uses: references the edited text's
// book names read, and the further parts of a list after them.

#include "windows/text/edit_text_hooks.h"

#include <gtest/gtest.h>

#include <memory>

#include "modules/notes/user_notes.h"
#include "modules/text/version.h"
#include "panes/web/note_links.h"
#include "settings/texts/notes_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/text/edit_text_doc.h"

namespace {

class EditTextHooksTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    const std::string path = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(MakeOneWordTextSpec("v")).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
  }

  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
};

TEST_F(EditTextHooksTest, ReferencesAndTheRestOfTheirListsAreFound) {
  TProtoEditDoc doc(nullptr, 52, fText.get(), nullptr);
  struct Case {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> want;
  };
  const Case cases[] = {
      {"See Genesis 1:2, 3; 2:1 and Exodus 1:2-3, not Foo 2:3.", {{4, 11}, {17, 1}, {20, 3}, {28, 12}}},
      {"Genesis 2 ends here", {{0, 9}}},
      // A name the text's book names do not read.
      {"Exod 1:2", {}},
      // Neither a book without a number nor a word that only ends like one.
      {"Genesis. Regen 1:1", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<int32_t, int32_t>> found;
    FindNoteReferences(&doc, c.text, found);
    EXPECT_EQ(found, c.want);
  }
}

TProtoVersion* gKjvtText = nullptr;
TProtoVersion* OpenKJVT(const std::string& name) { return name == "KJVT" ? gKjvtText : nullptr; }

TEST_F(EditTextHooksTest, TheNoteEditorReadsReferencesWithTheTextsItsNotesFileNames) {
  struct Case {
    const char* first;
    const char* second;
    size_t want;
  };
  const Case cases[] = {
      {"", "", 0},
      {"KJVT", "", 1},
      // The first cannot be opened: the second supplies the book names.
      {"Missing", "KJVT", 1},
      {"-", "-", 0},
  };
  gKjvtText = fText.get();
  const TNoteLinkHooks saved = gNoteLinkHooks;
  gNoteLinkHooks.openText = OpenKJVT;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "/" << c.second);
    TProtoUserNotes notes;
    notes.fDisplayRec = std::make_unique<TNotesDisplayRec>();
    notes.fDisplayRec->defaulthypername = c.first;
    notes.fDisplayRec->seconddefaulthypername = c.second;
    // A tool's note: the edited module has no book names of its own.
    TProtoEditDoc doc(nullptr, 50, nullptr, &notes);
    std::vector<std::pair<int32_t, int32_t>> found;
    FindNoteReferences(&doc, "See Genesis 1:2.", found);
    EXPECT_EQ(found.size(), c.want);
  }
  gNoteLinkHooks = saved;
}

}  // namespace
