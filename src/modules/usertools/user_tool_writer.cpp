#include "modules/usertools/user_tool_writer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "modules/text/library_registration.h"
#include "modules/text/proto_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/user_tool_bytes.h"
#include "modules/usertools/user_version.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"

namespace {

constexpr int32_t kModuleNameField = 256;
constexpr int32_t kDocNameLength = 31;
constexpr int32_t kBookNameRecordSize = 32;
constexpr int32_t kBookAbbrevRecord = 8;
// Largest verse-table resource accepted: far above any real versification.
constexpr int64_t kMaxVerseTableBytes = 16 * 1024 * 1024;

// The strings 1, 2, ... of a list up to the first that is missing.
std::vector<std::string> ListStrings(int16_t list) {
  std::vector<std::string> strings;
  for (int16_t index = 1; index < 32767; ++index) {
    bool found = false;
    std::string text;
    GetListStringUTF8(list, index, found, text);
    if (!found) break;
    std::string mac;
    GetListStringMac(list, index, mac);
    strings.push_back(mac);
  }
  return strings;
}

std::atomic<TDefaultVerseTableProc> gVerseTableProc{nullptr};

bool ReadVerseTableResource(std::vector<uint8_t>& bytes) {
  if (const TDefaultVerseTableProc proc = gVerseTableProc.load()) return proc(bytes) && !bytes.empty();
  std::string name;
  GetListStringMac(kUserToolResourceList, kUserToolVerseTableItem, name);
  if (name.empty()) return false;
  int16_t code = 0;
  TFile* file = nullptr;
  if (!GetResourcesFileOK(name, "", false, code, file) || file == nullptr) {
    DisposeTFile(file);
    return false;
  }
  bool err = false;
  OpenTFileReadOnly(file, err);
  const int64_t size = err ? 0 : GetTFileSize(file, err);
  if (!err && (size <= 0 || size > kMaxVerseTableBytes)) err = true;
  if (!err) {
    bytes.resize(static_cast<size_t>(size));
    err = !file->PosReadToBuffOK(bytes.data(), 0, size, false);
  }
  CloseTFile(file, false);
  DisposeTFile(file);
  if (err) WriteDebugLog("The default verse table \"" + name + "\" could not be read");
  return !err;
}

int32_t FieldKind(const THelpWdListInfo* info) {
  return info->wdGroupIsScripture ? -1 : info->wdGroupLanguage;
}

}  // namespace

void SetDefaultVerseTableProc(TDefaultVerseTableProc proc) { gVerseTableProc.store(proc); }

void DefaultUserToolFieldName(int32_t field, int32_t kind, std::string& name) {
  int16_t index = 3;
  if (field == 1) {
    index = 2;
  } else {
    switch (kind) {
      case -1: index = 4; break;
      case 2: index = 5; break;
      case 10: index = 6; break;
      case 3: index = 7; break;
      case 6: index = 8; break;
      case 7: index = 9; break;
      case 4: index = 10; break;
      case 5: index = 11; break;
      default: break;
    }
  }
  GetListStringMac(kUserToolFieldNamesList, index, name);
}

void WriteUserToolHeader(TUserToolBytes& out, const std::string& name, const TUserToolHeaderFacts& facts,
                         const TWdListArray* fields) {
  if (out.IsBigEndian()) {
    out.PString(name, kModuleNameField);
  } else {
    // A little-endian file marks its name field with 255 before the length.
    const size_t length = std::min<size_t>(name.size(), kModuleNameField - 2);
    out.Byte(255);
    out.Byte(static_cast<uint8_t>(length));
    out.Bytes(name.data(), length);
    out.Bytes(std::string(kModuleNameField - 2 - length, '\0'));
  }
  TVersionInfoRec header;
  header.fDocName = name.substr(0, kDocNameLength);
  header.fCorpus = 0;
  header.fLang = facts.titleLang;
  header.fMinVersion = kUserToolMinVersion;
  header.fFlags = static_cast<int16_t>(kUserToolBaseFlags | (facts.pictures ? kUserToolPictureFlags : 0) |
                                       (facts.urls ? kUserToolURLFlag : 0));
  header.fDocClass = kUserToolDocClass;
  header.fDisplay = static_cast<int16_t>(kUserToolBaseDisplay | (facts.unicode ? kUserToolUnicodeDisplay : 0));
  out.Record(header);
  // The field-layout record: the first and second fields of kinds 1, 2, 3.
  int32_t layout[6] = {1, 4, 5, 2, 0, 0};
  if (fields != nullptr) {
    int32_t first[4] = {}, second[4] = {};
    for (int32_t n = 1; n <= fields->Count(); ++n) {
      const int32_t kind = FieldKind(fields->GetInfo(n));
      if (kind < 1 || kind > 3) continue;
      if (first[kind] == 0)
        first[kind] = n;
      else if (second[kind] == 0)
        second[kind] = n;
    }
    for (int k = 1; k <= 3; ++k) {
      layout[k - 1] = first[k];
      layout[k + 2] = second[k];
    }
  }
  out.Int32(kUserToolPositionsPerArticle);
  for (int32_t v : layout) out.Int32(v);
  out.Int16(1);
  out.Int16(1);
}

void WriteUserToolBookTable(TUserToolBytes& out, bool& err) {
  if (err) return;
  const std::vector<std::string> names = ListStrings(kUserToolBookNamesList);
  std::vector<uint8_t> verseTable;
  if (names.empty() || !ReadVerseTableResource(verseTable)) {
    err = true;
    return;
  }
  out.Int32(static_cast<int32_t>(names.size()));
  for (const std::string& name : names) out.PString(name, kBookNameRecordSize);
  for (size_t i = 1; i <= names.size(); ++i) {
    std::string abbrev;
    GetListStringMac(kUserToolBookAbbrevsList, static_cast<int16_t>(i), abbrev);
    out.PString(abbrev, kBookAbbrevRecord);
  }
  out.Bytes(verseTable.data(), verseTable.size());
}

void WriteBlankFieldCounts(TUserToolBytes& out, int32_t kind) { out.Zeros32(kind == 2 || kind == 3 ? 4 : 3); }

void WriteBlankFieldList(TUserToolBytes& out) {
  out.Int32(1);
  std::string name;
  GetListStringMac(kUserToolFieldNamesList, 2, name);
  out.PString(name, 32);
  out.Int32(1);
  WriteBlankFieldCounts(out, 1);
}

void WriteBlankDisplayCounts(TUserToolBytes& out, int16_t titleLang) { out.Zeros32(titleLang == 3 ? 15 : 14); }

int16_t InstalledUserToolTitleLang(const std::string& name) {
  const TModuleKindListsHook hook = gModuleKindListsHook.load();
  TModuleKindLists lists;
  if (hook == nullptr || !hook(kModuleTypeUserTool, lists) || lists.names == nullptr || lists.types == nullptr)
    return kUserToolDefaultTitleLang;
  int32_t index = 0;
  if (!lists.names->FindIndex(name, index)) return kUserToolDefaultTitleLang;
  const TVersionTypeRec* type = lists.types->GetInfo(index);
  return type != nullptr ? type->fVLang : kUserToolDefaultTitleLang;
}

void WriteBlankUserTool(TFile* file, bool& err) {
  if (err) return;
  if (file == nullptr) {
    err = true;
    return;
  }
  const std::string name = GetTFileNameNoExtMac(file);
  TUserToolHeaderFacts facts;
  facts.titleLang = InstalledUserToolTitleLang(name);
  TUserToolBytes out(GetTFileSwap(file));
  WriteUserToolHeader(out, name, facts, nullptr);
  WriteUserToolBookTable(out, err);
  if (err) return;
  WriteBlankFieldList(out);
  WriteBlankDisplayCounts(out, facts.titleLang);
  SetTFilePos(file, 0, err, 0);
  out.WriteTo(file, err);
  if (!err) SetTFilePos(file, 0, err, 0);
}
