#include "settings/files/display_settings_file.h"

#include <gtest/gtest.h>

#include "platform/data/dictionary.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/display_rec.h"

namespace {

constexpr char16_t kInfoKey[] = u"text.versioninfo";

// One display kind, its default record all zeros; modules named "Fill..." get
// their entry made when first asked.
class TInfoSettingsFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key != kInfoKey) return nullptr;
    return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  }
  void FillMissingEntry(const std::u16string& key, const std::u16string& module,
                        TDictionary*) override {
    ++fFills;
    if (module.starts_with(u"Fill")) SetDisplayDict(key, module, false, TVersionTypeRec(9, 0, 0, 0, 0));
  }
  int fFills = 0;
};

int32_t Number(const TDictionary* dict, const char16_t* key) {
  int32_t value = -999;
  GetDictionaryLongIntOK(dict, key, value);
  return value;
}

class DisplaySettingsFileTest : public SettingsFilesTest {
 protected:
  std::string File() const { return Path("Display.apref"); }
};

}  // namespace

TEST_F(DisplaySettingsFileTest, AKindNeverStoredIsMadeWithOnlyItsDefaultAndSaved) {
  bool error = false;
  TInfoSettingsFile file(File(), error);
  TDictionaryPtr dict = file.GetDisplayDict(kInfoKey, u"ESV");
  ASSERT_NE(dict, nullptr);
  EXPECT_EQ(Number(dict.get(), u"versioninfo.corpus"), 0);
  EXPECT_EQ(ReadWholeFile(File()),
            "[{\"text.versioninfo\":{\"display.default\":{\"versioninfo.corpus\":0,"
            "\"versioninfo.display\":0,\"versioninfo.docclass\":0,\"versioninfo.flags\":0,"
            "\"versioninfo.lang\":0}}}]");
  EXPECT_EQ(file.fFills, 1);
  EXPECT_EQ(file.GetDisplayDict(u"unknown.key", u"ESV"), nullptr);
}

TEST_F(DisplaySettingsFileTest, OnlyDifferencesAreStoredAndDefaultsShowThrough) {
  bool error = false;
  TInfoSettingsFile file(File(), error);
  file.SetDisplayDict(kInfoKey, u"ESV", true, TVersionTypeRec(0, 0, 0, 0, 0));
  file.SetDisplayDict(kInfoKey, u"NA28", true, TVersionTypeRec(3, 0, 0, 0, 0));
  const std::string text = ReadWholeFile(File());
  EXPECT_NE(text.find("\"ESV\":{}"), std::string::npos);
  EXPECT_NE(text.find("\"NA28\":{\"versioninfo.corpus\":3}"), std::string::npos);

  // A new default shows in every module whose entry does not name the field.
  TDictionaryPtr defaults = NewDictionaryPtr();
  SetDictionaryLongInt(defaults.get(), u"versioninfo.lang", 7);
  SetDictionaryLongInt(defaults.get(), u"versioninfo.corpus", 1);
  TDictionaryPtr kind = file.GetObj(kInfoKey, 0, error);
  ASSERT_NE(kind, nullptr);
  TDictionary* kindDict = kind.get();
  // The old default goes with its contents before the new one takes its key.
  static_cast<TDictData*>(FindDictionaryValue(kindDict, kDisplayDefaultKey))->FreeContents();
  SetDictionarySubDictionary(kindDict, kDisplayDefaultKey, defaults.release());
  file.SetObj(kInfoKey, 0, true, std::move(kind));
  auto esv = file.GetDisplayRecord(kInfoKey, u"ESV");
  auto na28 = file.GetDisplayRecord(kInfoKey, u"NA28");
  ASSERT_NE(esv, nullptr);
  EXPECT_EQ(static_cast<TVersionTypeRec*>(esv.get())->fVLang, 7);
  EXPECT_EQ(static_cast<TVersionTypeRec*>(esv.get())->fVCorpus, 1);
  EXPECT_EQ(static_cast<TVersionTypeRec*>(na28.get())->fVLang, 7);
  EXPECT_EQ(static_cast<TVersionTypeRec*>(na28.get())->fVCorpus, 3);
  EXPECT_EQ(file.fFills, 0);
}

TEST_F(DisplaySettingsFileTest, MissingEntriesAreFilledOnceAndDamagedKindsHeal) {
  bool error = false;
  TInfoSettingsFile file(File(), error);
  TDictionaryPtr dict = file.GetDisplayDict(kInfoKey, u"FillMe");
  EXPECT_EQ(Number(dict.get(), u"versioninfo.corpus"), 9);
  dict = file.GetDisplayDict(kInfoKey, u"FillMe");
  EXPECT_EQ(file.fFills, 1);
  EXPECT_TRUE(file.HasModuleEntry(kInfoKey, u"FillMe"));
  // "display.default" is no module name: asking for it makes no entry.
  file.GetDisplayDict(kInfoKey, kDisplayDefaultKey);
  EXPECT_EQ(file.fFills, 1);
  EXPECT_FALSE(file.HasModuleEntry(kInfoKey, kDisplayDefaultKey));

  // A kind dictionary that lost its default gets it back; module entries stay.
  WriteBytes(File(), "[{\"text.versioninfo\":{\"NA28\":{\"versioninfo.corpus\":3}}}]");
  TInfoSettingsFile damaged(File(), error);
  dict = damaged.GetDisplayDict(kInfoKey, u"NA28");
  EXPECT_EQ(Number(dict.get(), u"versioninfo.corpus"), 3);
  EXPECT_EQ(Number(dict.get(), u"versioninfo.lang"), 0);
  EXPECT_NE(ReadWholeFile(File()).find("display.default"), std::string::npos);
}

TEST_F(DisplaySettingsFileTest, ResettingAKindDropsEveryModuleEntry) {
  bool error = false;
  TInfoSettingsFile file(File(), error);
  file.SetDisplayDict(kInfoKey, u"NA28", false, TVersionTypeRec(3, 0, 0, 0, 0));
  file.ResetDisplayKeyToDefault(kInfoKey, false);
  EXPECT_FALSE(file.HasModuleEntry(kInfoKey, u"NA28"));
  EXPECT_EQ(ReadWholeFile(File()).find("NA28"), std::string::npos);

  TDictionaryPtr defaults = NewDictionaryPtr();
  SetDictionaryLongInt(defaults.get(), u"versioninfo.flags", 5);
  file.ResetDisplayKey(kInfoKey, std::move(defaults), true);
  TDictionaryPtr dict = file.GetDisplayDict(kInfoKey, u"Any");
  EXPECT_EQ(Number(dict.get(), u"versioninfo.flags"), 5);
}
