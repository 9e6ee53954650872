#include "settings/lists/combined_texts.h"

#include <filesystem>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"

TRecord* TOldCombinedTextRec::Clone() const {
  auto* copy = new TOldCombinedTextRec();
  copy->combinedName = combinedName;
  copy->firstModule = firstModule;
  copy->secondModule = secondModule;
  return copy;
}

void TOldCombinedTextRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 256, combinedName, pos);
  BufGetPString(buffer, 256, firstModule, pos);
  BufGetPString(buffer, 256, secondModule, pos);
  SkipBytes(pos, 400);
}

void TOldCombinedTextRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, combinedName, 256, pos);
  BufPutPString(buffer, firstModule, 256, pos);
  BufPutPString(buffer, secondModule, 256, pos);
  PutZeroBytes(buffer, 4 * 100, pos);
}

// ---- The combined-text file ---------------------------------------------------------

namespace {

struct TBuiltInCombinedText {
  const char16_t* name;
  std::vector<const char*> modules;
};

// Six pairs of an original-language text with a translation or a second
// edition, and four reference series of several volumes.
const std::vector<TBuiltInCombinedText>& BuiltInCombinedTexts() {
  static const std::vector<TBuiltInCombinedText> kTexts = {
      {u"Hebrew OT + English", {"BHS-W4", "ESV"}},
      {u"Greek NT + English", {"NA28-T", "ESV"}},
      {u"Septuagint + English", {"LXX-T", "NETS"}},
      {u"Hebrew OT + Septuagint", {"BHS-W4", "LXX-T"}},
      {u"Greek NT + Byzantine Text", {"NA28-T", "BYZ-T"}},
      {u"Vulgate + Douay-Rheims", {"VULG-T", "DRA"}},
      {u"Old Testament Commentary", {"OTC-1", "OTC-2", "OTC-3"}},
      {u"New Testament Commentary", {"NTC-1", "NTC-2"}},
      {u"Theological Wordbook", {"TWB-1", "TWB-2", "TWB-3", "TWB-4"}},
      {u"Bible Dictionary", {"BDICT-1", "BDICT-2"}},
  };
  return kTexts;
}

TDictionaryPtr MakeCombinedTextDict(const std::u16string& name, const TStrArray& modules) {
  TDictionaryPtr dict = NewDictionaryPtr();
  SetDictionaryUnicodeString(dict.get(), kCombinedTextNameKey, name);
  SetDictionaryObject(dict.get(), kCombinedTextVersionsKey, modules.Clone());
  return dict;
}

}  // namespace

int32_t BuiltInCombinedTextCount() { return static_cast<int32_t>(BuiltInCombinedTexts().size()); }

TDictionaryPtr MakeBuiltInCombinedText(int32_t index) {
  if (index < 1 || index > BuiltInCombinedTextCount()) return nullptr;
  const TBuiltInCombinedText& text = BuiltInCombinedTexts()[index - 1];
  TStrArray modules;
  for (const char* m : text.modules) modules.Add(m);
  return MakeCombinedTextDict(text.name, modules);
}

TCombinedTextSettingsFile::TCombinedTextSettingsFile(const TFile* folder)
    : TOwnFolderSettingsFile(kCombinedTextFileIndex, folder) {
  if (!NeedsFirstFill()) return;
  std::string oldPath;
  if (FindOldListFile(kCombinedTextFileIndex, FolderOfPath(GetPath()), oldPath)) {
    ConvertOldFile(oldPath);
  } else {
    WriteDefaults();
  }
}

void TCombinedTextSettingsFile::ConvertOldFile(const std::string& oldPath) {
  TByteBuffer contents;
  bool failed = !ReadWholeOldFile(oldPath, contents);
  int32_t count = 0;
  if (!failed) {
    failed = contents.GetSize() < 8;
    count = contents.GetInt32(4, true);
  }
  TDictionaryList texts;
  const int32_t recSize = TOldCombinedTextRec::StoredSize();
  for (int32_t i = 1; !failed && i <= count; ++i) {
    const int64_t at = 8 + static_cast<int64_t>(i - 1) * recSize;
    if (at + recSize > contents.GetSize()) {
      WriteDebugLog("Combined texts: old file " + oldPath + " ends inside record " + std::to_string(i) + " of " +
                    std::to_string(count) + "; the rest is skipped");
      failed = true;
      break;
    }
    TOldCombinedTextRec rec;
    int32_t pos = static_cast<int32_t>(at);
    rec.ReadFromBuffer(&contents, pos, true);
    TStrArray modules;
    if (!rec.firstModule.empty()) modules.Add(rec.firstModule);
    if (!rec.secondModule.empty()) modules.Add(rec.secondModule);
    texts.push_back(MakeCombinedTextDict(MacRomanToUStr(rec.combinedName), modules));
  }
  SetCountedObjArray(kCombinedTextInfoDictKey, std::move(texts), false);
  // The old file goes only once its texts are safely in the new file.
  const bool saved = Save();
  if (failed || !saved) {
    WriteDebugLog("Combined texts: old file " + oldPath + " kept");
    return;
  }
  std::error_code ec;
  std::filesystem::remove(oldPath, ec);
}

void TCombinedTextSettingsFile::WriteDefaults() {
  SetLongInt(kSettingsRevNumKey, 0, false, 0);
  SetLongInt(kSettingsNumDataTypesKey, 0, false, BuiltInCombinedTextCount());
  for (int32_t i = 1; i <= BuiltInCombinedTextCount(); ++i) {
    SetObj(kCombinedTextInfoDictKey, i, false, MakeBuiltInCombinedText(i));
  }
  Save();
}
