#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/data/byte_buffer.h"
#include "settings/lists/legacy_bytes.h"
#include "settings/lists/settings_test_env.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/text_settings.h"
#include "support/temp_path_override.h"

namespace {

std::vector<uint8_t> OldFileBytes(const std::string& path) {
  const std::string s = ReadWholeFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

// A version-info record: name, corpus, language, minimum version, flags,
// document class, display.
void OldVersionInfo(TLegacyBytes& b, const std::string& name, int lang, int flags) {
  b.PStr(name, 32).I16(1).I16(lang).I16(100).I16(flags).I16(2).I16(7);
}

// A library entry: folder, open, divider, numbering flag, level, group, icon, reserved.
void OldFolderEntry(TLegacyBytes& b, bool folder, bool divider, int level) {
  b.Byte(folder).Byte(0).Byte(divider).Byte(1).I16(level).I16(0).I16(0).I16(0);
}

// A text record of the oldest layout (1198 bytes): identity, path, a
// version-1 pane display with a font and sizes, and the rest zero.
void OldestTextRecord(TLegacyBytes& b, const std::string& name, int lang, int flags, int size) {
  OldVersionInfo(b, name, lang, flags);
  b.PStr("Texts/" + name + ".atext", 256);
  b.PStr("Tamberin", 32).PStr("", 32).I16(size).I16(6).I16(1).I16(3).I16(21).I16(21).I16(21).I16(10);
  b.Zeros(128 - 80);
  b.Zeros(58 + 472 + 80 + 80 + 12 + 17 * 4);
}

}  // namespace

TEST(OldTextSettingsFile, OldestFormatIsConvertedInFileByteOrderAfterABackup) {
  TSettingsTestEnv env;
  TLegacyBytes old;
  old.I32(0).I32(2);
  OldestTextRecord(old, "BHS", 3, 0x0102, 12);
  OldestTextRecord(old, "NA28", 2, 0x0201, 9);
  ASSERT_EQ(old.Size(), 8u + 2 * 1198);
  const std::string path = env.PathOf("Texts.qvn1");
  old.WriteTo(path);

  bool failed = false;
  auto file = std::make_unique<TOldTextSettingsFile>(path, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(OldFileBytes(path + ".bak"), old.Bytes());
  const std::vector<uint8_t> bytes = OldFileBytes(path);
  ASSERT_EQ(bytes.size(), 8u + 2 * 1668);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 2}));
  // The second record starts 1668 bytes after the first, big-endian as before.
  const size_t second = 8 + 1668;
  EXPECT_EQ(bytes[second], 4);
  EXPECT_EQ(std::string(bytes.begin() + second + 1, bytes.begin() + second + 5), "NA28");
  EXPECT_EQ(bytes[second + 34], 0);
  EXPECT_EQ(bytes[second + 35], 2);
  EXPECT_EQ(bytes[second + 38], 0x02);
  EXPECT_EQ(bytes[second + 39], 0x01);

  TObjectArray records;
  bool readError = false;
  file->ReadRecordArray(kTextRecordType, records, 2, 1, readError, true);
  ASSERT_FALSE(readError);
  ASSERT_EQ(records.Count(), 2);
  auto* first = dynamic_cast<TTextDefaultRec*>(records.Get(1));
  auto* last = dynamic_cast<TTextDefaultRec*>(records.Get(2));
  EXPECT_EQ(first->versionInfo->fDocName, "BHS");
  EXPECT_EQ(first->versionInfo->fFlags, 0x0102);
  EXPECT_EQ(first->versionInfo->fLang, 3);
  EXPECT_EQ(first->path, "Texts/BHS.atext");
  EXPECT_EQ(first->verseDisplay->font, "Tamberin");
  EXPECT_EQ(first->verseDisplay->size, 12);
  EXPECT_EQ(last->versionInfo->fFlags, 0x0201);
  EXPECT_EQ(last->verseDisplay->size, 9);
  records.FreeAll();

  // A converted file is left alone the next time.
  file.reset();
  std::filesystem::remove(path + ".bak");
  TOldTextSettingsFile again(path, failed);
  EXPECT_FALSE(failed);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(OldTextSettingsFile, CountPastTheEndIsNotConvertedAndTheFileKept) {
  TSettingsTestEnv env;
  TLegacyBytes old;
  old.I32(1).I32(3);
  old.Zeros(1668);
  const std::string path = env.PathOf("Texts.qvn1");
  old.WriteTo(path);
  bool failed = false;
  TOldTextSettingsFile file(path, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(OldFileBytes(path), old.Bytes());
}

TEST(TextDefaultRec, LayoutSizesAndLayoutOneRoundTrip) {
  TTextDefaultRec rec;
  EXPECT_EQ(rec.GetFlattenedSize(), 1852);
  EXPECT_EQ(rec.GetFlattenedSizeForVersion(1), 1668);
  rec.versionInfo->fDocName = "KJV";
  rec.folderRec->level = 2;
  rec.verseDisplay->size = 14;
  TByteBuffer b(1668);
  int32_t pos = 0;
  rec.WriteToBufferVersion(&b, 1, pos, true);
  EXPECT_EQ(pos, 1668);
  // The library entry of a layout-1 record sits at 1248.
  EXPECT_EQ(b.GetInt16(1248 + 4, true), 2);
  TTextDefaultRec back;
  pos = 0;
  back.ReadFromBufferVersion(&b, 1, pos, true);
  EXPECT_EQ(back.versionInfo->fDocName, "KJV");
  EXPECT_EQ(back.verseDisplay->size, 14);
  EXPECT_EQ(back.folderRec->level, 2);
}

TEST(OldUserNoteSettingsFile, FirstFormatIsWidenedInPlaceAfterABackup) {
  TSettingsTestEnv env;
  TLegacyBytes old;
  old.I32(0).I32(3);
  const char* names[] = {"Sermons", "Study notes", "Journal"};
  for (int i = 0; i < 3; ++i) {
    old.PStr(names[i], 32).PStr(std::string("Notes/") + names[i], 256);
    OldFolderEntry(old, i == 0, false, i + 1);
    old.Zeros(28);
  }
  ASSERT_EQ(old.Size(), 8u + 3 * 328);
  const std::string path = env.PathOf("User Notes.qvn1");
  old.WriteTo(path);

  bool failed = false;
  auto file = std::make_unique<TOldUserNoteSettingsFile>(path, failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(OldFileBytes(path + ".bak"), old.Bytes());
  const std::vector<uint8_t> bytes = OldFileBytes(path);
  ASSERT_EQ(bytes.size(), 8u + 3 * 596);
  EXPECT_EQ(bytes[3], 1);
  TNotesInstallArray records;
  file->ReadAllRecords(records, failed);
  ASSERT_FALSE(failed);
  ASSERT_EQ(records.Count(), 3);
  TNotesDisplayRec defaults;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records.Get(i)->notesName, names[i - 1]);
    EXPECT_EQ(records.Get(i)->notesPath, std::string("Notes/") + names[i - 1]);
    EXPECT_EQ(records.Get(i)->folderRec->level, i);
    EXPECT_EQ(records.Get(i)->folderRec->isFolder, i == 1);
    TDictionary* diff = nullptr;
    EXPECT_FALSE(records.Get(i)->displayRec->DiffersFrom(&defaults, diff));
  }
  records.FreeAll();
}

TEST(OldUserNoteSettingsFile, DamagedRecordListGivesTheRecordsBeforeTheDamage) {
  TSettingsTestEnv env;
  TLegacyBytes old;
  old.I32(1).I32(4);
  for (int i = 0; i < 2; ++i) {
    old.PStr("Notes " + std::to_string(i), 32).PStr("", 256);
    OldFolderEntry(old, false, false, 0);
    old.Zeros(268 + 28);
  }
  const std::string path = env.PathOf("User Notes.qvn1");
  old.WriteTo(path);
  bool failed = false;
  TOldUserNoteSettingsFile file(path, failed);
  ASSERT_FALSE(failed);
  TNotesInstallArray records;
  file.ReadAllRecords(records, failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(records.Count(), 2);
  EXPECT_EQ(records.Get(2)->notesName, "Notes 1");
  records.FreeAll();
}
