#include "settings/records/module_headers.h"

#include <vector>

#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

std::string gTaggedHebrewTextCodes[3];

namespace {

constexpr int32_t kWordMapNameField = 256;
constexpr int32_t kVersionTextField = 32;
constexpr int64_t kMinVersionOffset = 292;
constexpr int64_t kFlagsOffset = 294;
constexpr int64_t kDocClassOffset = 296;
constexpr int64_t kDisplayWordOffset = 298;
constexpr int64_t kExtraHeaderOffset = 300;
constexpr int32_t kExtraHeaderSize = 96;
constexpr int32_t kListFlagOffset = 366 - 300;

constexpr int16_t kSyntaxSuffixItem = 4;
constexpr int16_t kDiagramSuffixItem = 24;

// The file-field routines clear their flag on success; these keep a set
// error set and read nothing once it is.
void ReadBytesAt(TFile* file, int64_t position, int32_t count, TByteBuffer& buffer, bool& error) {
  if (error) return;
  ReadTFileToBuffer(file, buffer, position, count, false, error);
}

int16_t ReadInt16At(TFile* file, int64_t position, bool& error) {
  int16_t value = 0;
  if (!error) ReadTFileInt16(file, value, position, false, error);
  return error ? 0 : value;
}

int32_t ReadInt32At(TFile* file, int64_t position, bool& error) {
  int32_t value = 0;
  if (!error) ReadTFileInt32(file, value, position, false, GetTFileSwap(file), error);
  return error ? 0 : value;
}

// Reads the name field at 0, which settles the file's byte order.
void ReadModuleName(TFile* file, bool& error) {
  if (error) return;
  std::string name;
  SetTFileSwap(file, true);
  ReadTFileHeaderName(file, name, error);
}

// Opens a file that is not open yet; answers whether the caller must close it.
bool OpenIfClosed(TFile* file, bool& error) {
  if (error || IsTFileOpen(file)) return false;
  OpenTFileReadOnly(file, error);
  return !error;
}

bool IsVersionChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The version that follows the last "VERSION " of a header text block.
std::string VersionFromTextBlock(std::string text) {
  static const std::string kMarker = "VERSION ";
  size_t at = text.find(kMarker);
  // A block without the word names no version.
  if (at == std::string::npos) return std::string();
  while (at != std::string::npos) {
    text.erase(0, at + kMarker.size());
    at = text.find(kMarker);
  }
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  size_t end = start;
  while (end < text.size() && IsVersionChar(text[end])) ++end;
  return text.substr(start, end - start);
}

void ReadOldLayout(TFile* file, int32_t moduleKind, int16_t minVersion, std::string& versionText, bool& error,
                   bool& listFlag, int16_t& docClass, std::string& minVersionText) {
  minVersionText = std::to_string(minVersion / 10) + "." + std::to_string(minVersion % 10);
  int16_t flags = ReadInt16At(file, kFlagsOffset, error);
  if (error) return;
  bool a = false, b = false;
  switch (moduleKind) {
    case kModuleKindText:
      a = (flags & 0x10) != 0;
      b = (flags & 0x20) != 0;
      break;
    case kModuleKindTool:
      a = (flags & 0x01) != 0;
      b = (flags & 0x20) != 0;
      break;
    case kModuleKindParallel:
      a = (flags & 0x01) != 0;
      b = (flags & 0x02) != 0;
      break;
    default:
      break;
  }
  int64_t lengthAt = kExtraHeaderOffset + ((a || b) ? 4 : 0) + (b ? 4 : 0);
  int32_t length = ReadInt32At(file, lengthAt, error);
  if (error) return;
  if (length < 1 || !TFileHoldsBytes(file, lengthAt + 4, length)) {
    error = true;
    return;
  }
  TByteBuffer block(0);
  ReadBytesAt(file, lengthAt + 4, length, block, error);
  if (error) return;
  std::string text(block.data.begin(), block.data.end());
  NormalizeMacText(text, false);
  versionText = VersionFromTextBlock(text);
  if (moduleKind == kModuleKindText || moduleKind == kModuleKindTool) {
    docClass = ReadInt16At(file, kDocClassOffset, error);
    // The flag is the Unicode bit of the display word that follows the class,
    // as the module itself reads it; bit 2 of the class would hide classes 4,
    // 14 and 20.
    if (moduleKind == kModuleKindText && !error) listFlag = (ReadInt16At(file, kDisplayWordOffset, error) & 0x04) != 0;
  }
}

// The leading number of a dotted version: digits only, blanks ignored.
int64_t LeadingNumber(const std::string& text, bool& error) {
  int64_t value = 0;
  for (char c : text.substr(0, text.find('.'))) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') {
      error = true;
      break;
    }
    if (value < (int64_t{1} << 40)) value = value * 10 + (c - '0');
  }
  return value;
}

std::string AfterFirstPart(const std::string& text) {
  size_t dot = text.find('.');
  return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool StartsWithCode(const std::string& text, int index) {
  const std::string& code = gTaggedHebrewTextCodes[index];
  return !code.empty() && text.compare(0, code.size(), code) == 0;
}

}  // namespace

void ReadModuleHeaderInfo(TFile* file, int32_t moduleKind, std::string& versionText, bool& error, bool& listFlag,
                          int16_t& docClass, std::string& minVersionText) {
  versionText.clear();
  minVersionText.clear();
  docClass = 0;
  listFlag = false;
  if (file == nullptr) {
    error = true;
    return;
  }
  if (error) return;
  bool closeAtEnd = OpenIfClosed(file, error);
  ReadModuleName(file, error);
  int16_t minVersion = ReadInt16At(file, kMinVersionOffset, error);
  if (!error && minVersion >= kNewModuleHeaderMinVersion) {
    docClass = ReadInt16At(file, kDocClassOffset, error);
    TByteBuffer extra(0);
    ReadBytesAt(file, kExtraHeaderOffset, kExtraHeaderSize, extra, error);
    if (!error) {
      int32_t pos = 0;
      BufGetPString(&extra, kVersionTextField, versionText, pos);
      BufGetPString(&extra, kVersionTextField, minVersionText, pos);
      pos = kListFlagOffset;
      uint8_t flag = 0;
      listFlag = BufGetByte(&extra, flag, pos) && flag != 0;
    }
  } else if (!error) {
    ReadOldLayout(file, moduleKind, minVersion, versionText, error, listFlag, docClass, minVersionText);
  }
  if (error) WriteDebugLog("Module header of " + NativePath(TFileFullPath(file)) + " is damaged or cut short");
  if (closeAtEnd) CloseTFile(file, false);
}

void ReadModuleVersion(TFile* file, int32_t moduleKind, std::string& versionText, bool& error) {
  bool listFlag = false;
  int16_t docClass = 0;
  std::string minVersionText;
  ReadModuleHeaderInfo(file, moduleKind, versionText, error, listFlag, docClass, minVersionText);
}

void ReadWordMapVersion(TFile* file, std::string& versionText, bool& error) {
  versionText.clear();
  if (file == nullptr) {
    error = true;
    return;
  }
  bool closeAtEnd = OpenIfClosed(file, error);
  ReadModuleName(file, error);
  int32_t format = ReadInt32At(file, kModuleHeaderNameSize, error);
  if (!error && (format < 0 || format > TWordMapHeaderRec::GetMaxVersion())) {
    WriteDebugLog("Word-map file of unknown format " + std::to_string(format));
    error = true;
  }
  if (!error) {
    TByteBuffer buffer(0);
    ReadBytesAt(file, kModuleHeaderNameSize + 4, TWordMapHeaderRec::StoredSizeForVersion(format), buffer, error);
    if (!error) {
      TWordMapHeaderRec header;
      int32_t pos = 0;
      header.ReadFromBufferVersion(&buffer, format, pos, GetTFileSwap(file));
      versionText = header.VersionText();
    }
  }
  if (closeAtEnd) CloseTFile(file, false);
}

bool VersionIsNewer(const std::string& a, const std::string& b, bool& error) {
  std::string restA = a, restB = b;
  while (true) {
    int64_t numberA = LeadingNumber(restA, error);
    int64_t numberB = LeadingNumber(restB, error);
    if (numberA != numberB || error) return numberA > numberB;
    restA = AfterFirstPart(restA);
    restB = AfterFirstPart(restB);
    if (restA.empty() || restB.empty()) break;
  }
  if (restB.empty() && restA == "0") return false;
  return restA.size() > restB.size();
}

bool IsSyntaxOrDiagramFileName(const std::string& name) {
  std::string syntaxSuffix, diagramSuffix;
  GetListStringMac(10400, kSyntaxSuffixItem, syntaxSuffix);
  GetListStringMac(10400, kDiagramSuffixItem, diagramSuffix);
  return EndsWith(name, syntaxSuffix) || EndsWith(name, diagramSuffix);
}

bool GetSyntaxDatabaseName(int16_t number, const std::string& textName, std::string& databaseName) {
  databaseName.clear();
  if (!textName.empty()) {
    if (StartsWithCode(textName, 0)) {
      if (number == 0) databaseName = "Tellwick";
    } else if (StartsWithCode(textName, 1)) {
      databaseName = "ETCBC";
    } else if (StartsWithCode(textName, 2)) {
      databaseName = "K-W";
    }
  } else if (number == 0) {
    databaseName = "Tellwick";
  } else if (number == 3) {
    databaseName = "ETCBC";
  } else if (number == 4) {
    databaseName = "K-W";
  }
  return !databaseName.empty();
}

int16_t GetSyntaxDatabaseNumber(const std::string& databaseName) {
  if (databaseName == "ETCBC") return 3;
  if (databaseName == "K-W") return 4;
  return 0;
}

void MakeSyntaxModuleKey(const std::string& displayName, std::string& key) {
  size_t open = displayName.find(" (");
  if (open == std::string::npos) {
    key = displayName;
    return;
  }
  std::string inner = displayName.substr(open + 2);
  size_t close = inner.find(')');
  if (close != std::string::npos) inner.erase(close);
  key = displayName.substr(0, open);
  int16_t number = GetSyntaxDatabaseNumber(inner);
  if (number > 0) key += "_" + std::to_string(number);
}

// ---- TWordMapHeaderRec -----------------------------------------------------------------------

TRecord* TWordMapHeaderRec::Clone() const {
  auto* copy = new TWordMapHeaderRec();
  copy->wordMapKind = wordMapKind;
  copy->wordMapVersion = wordMapVersion;
  copy->numEntries = numEntries;
  copy->dataSize = dataSize;
  copy->name1 = name1;
  copy->name2 = name2;
  copy->name3 = name3;
  copy->wordMapFlag = wordMapFlag;
  return copy;
}

void TWordMapHeaderRec::ReadStart(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, wordMapVersion, pos);
  BufGetInt32(buffer, swap, numEntries, pos);
  BufGetInt32(buffer, swap, dataSize, pos);
  pos += 4;
  BufGetPString(buffer, kWordMapNameField, name1, pos);
  BufGetPString(buffer, kWordMapNameField, name2, pos);
}

void TWordMapHeaderRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version > 3) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  ReadStart(buffer, pos, swap);
  BufGetInt16(buffer, swap, wordMapKind, pos);
  BufGetByte(buffer, wordMapFlag, pos);
  pos += 1 + 20 * 4;
}

void TWordMapHeaderRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadStart(buffer, pos, swap);
  BufGetPString(buffer, kWordMapNameField, name3, pos);
  BufGetInt16(buffer, swap, wordMapKind, pos);
  BufGetByte(buffer, wordMapFlag, pos);
  pos += 1 + 100 * 4;
}

// The written record has exactly the layout that is read back: no second copy
// of name3 in front of the reserved words, which would shift whatever follows
// the header by 32 bytes.
void TWordMapHeaderRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, wordMapVersion, swap, pos);
  BufPutInt32(buffer, numEntries, swap, pos);
  BufPutInt32(buffer, dataSize, swap, pos);
  BufPutInt32(buffer, 0, swap, pos);
  BufPutPString(buffer, name1, kWordMapNameField, pos);
  BufPutPString(buffer, name2, kWordMapNameField, pos);
  BufPutPString(buffer, name3, kWordMapNameField, pos);
  BufPutInt16(buffer, wordMapKind, swap, pos);
  BufPutByte(buffer, wordMapFlag, pos);
  BufPutByte(buffer, 0, pos);
  for (int32_t i = 0; i < 100; ++i) BufPutInt32(buffer, 0, swap, pos);
}

std::string TWordMapHeaderRec::VersionText() const {
  int32_t v = wordMapVersion;
  return std::to_string(v / 100) + "." + std::to_string((v % 100) / 10) + "." + std::to_string(v % 10);
}
