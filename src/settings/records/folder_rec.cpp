#include "settings/records/folder_rec.h"

#include "foundation/number_format.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/display_rec.h"

namespace {

constexpr const char16_t* kNameKey = u"folderrec.name";
constexpr const char16_t* kPathKey = u"folderrec.path";

// Lists written before groups were numbered from 1 counted them two higher.
void LowerOldGroup(int16_t& group) {
  if (group > 2) group = static_cast<int16_t>(group - 2);
}

std::u16string Flag(bool value) { return value ? u"TRUE" : u"FALSE"; }

const TKeyedField<TFolderRec> kFolderKeys[] = {
    {u"folderrec.isfolder", &TFolderRec::isFolder},   {u"folderrec.isopen", &TFolderRec::isOpen},
    {u"folderrec.isdivider", &TFolderRec::isDivider}, {u"folderrec.level", &TFolderRec::level},
    {u"folderrec.group", &TFolderRec::group},         {u"folderrec.foldericon", &TFolderRec::folderIconID},
};

}  // namespace

void TFolderRec::Clear() {
  name.clear();
  path.clear();
  isFolder = isOpen = isDivider = false;
  level = group = folderIconID = 0;
}

void TFolderRec::Assign(const TFolderRec& other) {
  name = other.name;
  path = other.path;
  CopyKeyedFields<TFolderRec>(*this, other, kFolderKeys);
}

TRecord* TFolderRec::Clone() const {
  auto* copy = new TFolderRec();
  copy->Assign(*this);
  return copy;
}

void TFolderRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetBoolean(buffer, isFolder, pos);
  BufGetBoolean(buffer, isOpen, pos);
  BufGetBoolean(buffer, isDivider, pos);
  uint8_t numbering = 1;
  bool numberingRead = BufGetByte(buffer, numbering, pos);
  BufGetInt16(buffer, swap, level, pos);
  BufGetInt16(buffer, swap, group, pos);
  BufGetInt16(buffer, swap, folderIconID, pos);
  pos += 2;
  if (numberingRead && numbering == 0) LowerOldGroup(group);
}

void TFolderRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutBoolean(buffer, isFolder, pos);
  BufPutBoolean(buffer, isOpen, pos);
  BufPutBoolean(buffer, isDivider, pos);
  BufPutByte(buffer, 1, pos);
  BufPutInt16(buffer, level, swap, pos);
  BufPutInt16(buffer, group, swap, pos);
  BufPutInt16(buffer, folderIconID, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
}

TDictionary* TFolderRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryUnicodeString(dict, kNameKey, name);
  SetDictionaryUnicodeString(dict, kPathKey, path);
  PutKeyedFields<TFolderRec>(*this, kFolderKeys, dict);
  return dict;
}

void TFolderRec::FromDictionary(const TDictionary* dict) {
  std::u16string text;
  if (GetDictionaryUnicodeStringOK(dict, kNameKey, text)) name = text;
  if (GetDictionaryUnicodeStringOK(dict, kPathKey, text)) path = text;
  ReadKeyedFields<TFolderRec>(*this, kFolderKeys, dict);
  // Booleans come back from the JSON files as the numbers 0 and 1.
  bool useAbs = true;
  if (GetDictionaryBooleanOK(dict, kFolderRecUseAbsKey, useAbs) && !useAbs) LowerOldGroup(group);
}

std::u16string TFolderRec::ToUString(const std::u16string& prefix) const {
  std::u16string s = TRecord::ToUString(prefix);
  const std::u16string lead = u"\n" + prefix + u"\t";
  s += lead + u"name: " + name;
  s += lead + u"path: " + path;
  s += lead + u"isFolder: " + Flag(isFolder) + u"\tisOpen: " + Flag(isOpen) + u"\tisDivider: " + Flag(isDivider);
  s += lead + u"level: " + NumToUStr(level) + u",\tgroup: " + NumToUStr(group) + u",\tfolderIconID: " +
       NumToUStr(folderIconID);
  return s + u"\n";
}

TFolderRec* TFolderArray::GetFolderRec(int32_t index) const {
  if (index < 1 || index > Count()) return nullptr;
  return Get(index);
}
