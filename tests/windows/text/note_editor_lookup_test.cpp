// Finding the open note editor of a notes file: reuse across verses, one
// editor per verse when several are allowed, and a failed save that keeps an
// editor where it was.

#include "windows/text/note_editor_lookup.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "platform/files/file.h"
#include "support/temp_path_override.h"

namespace {

class TFakeNoteEditor : public TDocument, public TNoteEditorFacts {
 public:
  TFakeNoteEditor(const TFile* file, int32_t verse) : TDocument(nullptr, kNoteEditorDocKind), fFile(file), fVerse(verse) {}
  int16_t GetDocKind() override { return kNoteEditorDocKind; }
  bool EditsNotesFile(const TFile* notesFile) override { return notesFile == fFile; }
  bool EditsToolNotes() override { return false; }
  TProtoModule* NoteModule() override { return nullptr; }
  int32_t NoteVerse() override { return fVerse; }
  int32_t NoteSecondKey() override { return 0; }
  bool HasUnsavedNote() override { return fUnsaved; }
  bool NoteVerseIn(TProtoModule*, int32_t& verse) override {
    verse = fVerse;
    return true;
  }
  void SaveNote() override {
    ++fSaves;
    if (fSaveWorks) fUnsaved = false;
  }
  void ShowNoteOf(TProtoModule*, int32_t verse, int32_t) override { fVerse = verse; }

  const TFile* fFile;
  int32_t fVerse;
  bool fUnsaved = false;
  bool fSaveWorks = true;
  int fSaves = 0;
};

class NoteEditorLookup : public ::testing::Test {
 protected:
  void SetUp() override { fSaved = GetBoolSetting(kSettingAllowMultipleEditWindows); }
  void TearDown() override { SetBoolSetting(kSettingAllowMultipleEditWindows, fSaved, true); }
  TTempPathOverride fPrefs;
  TFile fNotes, fOther;
  bool fSaved = false;
};

TEST_F(NoteEditorLookup, OneEditorPerFileIsReusedForAnotherVerse) {
  SetBoolSetting(kSettingAllowMultipleEditWindows, false, true);
  TFakeNoteEditor other(&fOther, 5);
  TFakeNoteEditor editor(&fNotes, 5);
  TDocument* found = nullptr;
  EXPECT_TRUE(FindNoteEditorIn({&other, &editor}, &fNotes, nullptr, 9, 0, found));
  EXPECT_EQ(found, &editor);
  EXPECT_EQ(editor.fVerse, 9);
  EXPECT_EQ(other.fVerse, 5);
  // No notes file: nothing matches; the last editor looked at comes back.
  EXPECT_FALSE(FindNoteEditorIn({&editor, &other}, nullptr, nullptr, 9, 0, found));
  EXPECT_EQ(found, &other);
}

TEST_F(NoteEditorLookup, WithSeveralAllowedOnlyTheSameVerseMatches) {
  SetBoolSetting(kSettingAllowMultipleEditWindows, true, true);
  TFakeNoteEditor editor(&fNotes, 5);
  TDocument* found = nullptr;
  EXPECT_FALSE(FindNoteEditorIn({&editor}, &fNotes, nullptr, 9, 0, found));
  EXPECT_EQ(editor.fVerse, 5);
  EXPECT_TRUE(FindNoteEditorIn({&editor}, &fNotes, nullptr, 5, 0, found));
}

TEST_F(NoteEditorLookup, AnEditorWhoseSaveFailsStaysOnItsVerse) {
  SetBoolSetting(kSettingAllowMultipleEditWindows, false, true);
  TFakeNoteEditor editor(&fNotes, 5);
  editor.fUnsaved = true;
  editor.fSaveWorks = false;
  TDocument* found = nullptr;
  EXPECT_TRUE(FindNoteEditorIn({&editor}, &fNotes, nullptr, 9, 0, found));
  EXPECT_EQ(editor.fSaves, 1);
  EXPECT_EQ(editor.fVerse, 5);
  editor.fSaveWorks = true;
  EXPECT_TRUE(FindNoteEditorIn({&editor}, &fNotes, nullptr, 9, 0, found));
  EXPECT_EQ(editor.fVerse, 9);
  // Already on the verse: no save, no move.
  editor.fUnsaved = true;
  EXPECT_TRUE(FindNoteEditorIn({&editor}, &fNotes, nullptr, 9, 0, found));
  EXPECT_EQ(editor.fSaves, 2);
}

}  // namespace
