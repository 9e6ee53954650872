#include "settings/texts/syntax_records.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/records/record_padding.h"

namespace {

const std::u16string kInfoMinVersion = u"syntaxinfo.minimumversion";
const std::u16string kInfoHebrewDb = u"syntaxinfo.hebrewdatabase";
const std::u16string kInfoDocName = u"syntaxinfo.docname";
const std::u16string kInfoMorphText = u"syntaxinfo.morphtextname";
const std::u16string kInfoDescription = u"syntaxinfo.syntaxdescription";

const std::u16string kStyleGraphSize = u"syntaxdisplay.graphsize";
const std::u16string kStyleBkgr = u"syntaxdisplay.backgroundcolor";
const std::u16string kStyleText = u"syntaxdisplay.textcolor";
const std::u16string kStyleNodeDetail = u"syntaxdisplay.shownodedetail";
const std::u16string kStyleCustomBkgr = u"syntaxdisplay.custombackgroundcolor";
const std::u16string kStyleCustomText = u"syntaxdisplay.customtextcolor";
const std::u16string kStyleStraight = u"syntaxdisplay.usestraightlines";
const std::u16string kStyleCentered = u"syntaxdisplay.usecenterednodes";
const std::u16string kStyleHideColors = u"syntaxdisplay.hidecolors";
const std::u16string kStyleHideSentence = u"syntaxdisplay.hidesentenceitems";
const std::u16string kStyleGloss = u"syntaxdisplay.showwdgloss";

// Module codes of the two Hebrew syntax databases.
constexpr const char* kHebrewSyntaxModule1 = "HebSyntax";
constexpr const char* kHebrewSyntaxModule2 = "HebSyntax2";

void ReadUStringKey(const TDictionary* dict, const std::u16string& key, std::u16string& field) {
  std::u16string value;
  if (GetDictionaryUnicodeStringOK(dict, key, value)) field = value;
}

void GetFlagByte(TByteBuffer* buffer, bool& field, int32_t& pos) {
  uint8_t b = 0;
  if (BufGetByte(buffer, b, pos)) field = b != 0;
}

void PutFlagByte(TByteBuffer* buffer, bool value, int32_t& pos) { BufPutByte(buffer, value ? 1 : 0, pos); }

void GetMacField(TByteBuffer* buffer, int32_t size, std::u16string& field, int32_t& pos) {
  std::string text;
  if (BufGetPString(buffer, size, text, pos)) field = MacRomanToUStr(text);
}

}  // namespace

// ---- TSyntaxInfoRec ---------------------------------------------------------------

void TSyntaxInfoRec::Assign(const TSyntaxInfoRec& other) {
  minimumversion = other.minimumversion;
  hebrewdatabase = other.hebrewdatabase;
  docname = other.docname;
  morphtextname = other.morphtextname;
  syntaxdescription = other.syntaxdescription;
}

TRecord* TSyntaxInfoRec::Clone() const {
  auto* copy = new TSyntaxInfoRec();
  copy->Assign(*this);
  return copy;
}

void TSyntaxInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  GetMacField(buffer, 32, docname, pos);
  GetMacField(buffer, 32, morphtextname, pos);
  SkipBytes(pos, 256);
  GetMacField(buffer, 256, syntaxdescription, pos);
  SkipBytes(pos, 256);
  BufGetInt16(buffer, swap, minimumversion, pos);
  BufGetInt16(buffer, swap, hebrewdatabase, pos);
}

void TSyntaxInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, UStrToMacRoman(docname), 32, pos);
  BufPutPString(buffer, UStrToMacRoman(morphtextname), 32, pos);
  PutZeroBytes(buffer, 256, pos);
  BufPutPString(buffer, UStrToMacRoman(syntaxdescription), 256, pos);
  PutZeroBytes(buffer, 256, pos);
  BufPutInt16(buffer, minimumversion, swap, pos);
  BufPutInt16(buffer, hebrewdatabase, swap, pos);
}

TDictionary* TSyntaxInfoRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryLongInt(dict, kInfoMinVersion, minimumversion);
  SetDictionaryLongInt(dict, kInfoHebrewDb, hebrewdatabase);
  SetDictionaryUnicodeString(dict, kInfoDocName, docname);
  SetDictionaryUnicodeString(dict, kInfoMorphText, morphtextname);
  SetDictionaryUnicodeString(dict, kInfoDescription, syntaxdescription);
  return dict;
}

void TSyntaxInfoRec::FromDictionary(const TDictionary* dict) {
  ReadInt16Key(dict, kInfoMinVersion, minimumversion);
  ReadInt16Key(dict, kInfoHebrewDb, hebrewdatabase);
  ReadUStringKey(dict, kInfoDocName, docname);
  ReadUStringKey(dict, kInfoMorphText, morphtextname);
  ReadUStringKey(dict, kInfoDescription, syntaxdescription);
}

bool TSyntaxInfoRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  const auto* o = dynamic_cast<const TSyntaxInfoRec*>(other);
  if (o == nullptr) return false;
  PutLongIntIfDiffers(minimumversion, o->minimumversion, kInfoMinVersion, diff);
  PutLongIntIfDiffers(hebrewdatabase, o->hebrewdatabase, kInfoHebrewDb, diff);
  PutUStringIfDiffers(docname, o->docname, kInfoDocName, diff);
  PutUStringIfDiffers(morphtextname, o->morphtextname, kInfoMorphText, diff);
  PutUStringIfDiffers(syntaxdescription, o->syntaxdescription, kInfoDescription, diff);
  return diff != nullptr;
}

// ---- TSyntaxStyleRec --------------------------------------------------------------

void TSyntaxStyleRec::SetDefaults() {
  graphsize = 9;
  backgroundcolor = 2;
  textcolor = 1;
  shownodedetail = 0;
  custombackgroundcolor = RGBColor{0, 0, 0};
  const uint16_t gray = IsNightMode() ? 0x322C : 0xF0F0;
  customtextcolor = RGBColor{gray, gray, gray};
  usestraightlines = false;
  usecenterednodes = true;
  hidecolors = false;
  hidesentenceitems = false;
  showwdgloss = false;
}

void TSyntaxStyleRec::Assign(const TSyntaxStyleRec& other) {
  graphsize = other.graphsize;
  backgroundcolor = other.backgroundcolor;
  textcolor = other.textcolor;
  shownodedetail = other.shownodedetail;
  custombackgroundcolor = other.custombackgroundcolor;
  customtextcolor = other.customtextcolor;
  usestraightlines = other.usestraightlines;
  usecenterednodes = other.usecenterednodes;
  hidecolors = other.hidecolors;
  hidesentenceitems = other.hidesentenceitems;
  showwdgloss = other.showwdgloss;
}

TRecord* TSyntaxStyleRec::Clone() const {
  auto* copy = new TSyntaxStyleRec();
  copy->Assign(*this);
  return copy;
}

// Offsets 4..27 of the current layout, which are the whole version-0 layout.
void TSyntaxStyleRec::ReadTail(TByteBuffer* buffer, int32_t& pos, bool swap, uint8_t& lastByte) {
  BufGetInt16(buffer, swap, backgroundcolor, pos);
  BufGetInt16(buffer, swap, textcolor, pos);
  BufGetRGBColor(buffer, swap, custombackgroundcolor, pos);
  BufGetRGBColor(buffer, swap, customtextcolor, pos);
  GetFlagByte(buffer, usestraightlines, pos);
  GetFlagByte(buffer, usecenterednodes, pos);
  GetFlagByte(buffer, hidecolors, pos);
  GetFlagByte(buffer, hidesentenceitems, pos);
  BufGetInt16(buffer, swap, shownodedetail, pos);
  GetFlagByte(buffer, showwdgloss, pos);
  lastByte = 0;
  BufGetByte(buffer, lastByte, pos);
}

void TSyntaxStyleRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, graphsize, pos);
  SkipBytes(pos, 2);
  uint8_t lastByte = 0;
  ReadTail(buffer, pos, swap, lastByte);
}

void TSyntaxStyleRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  uint8_t lastByte = 0;
  ReadTail(buffer, pos, swap, lastByte);
  // Version-0 writers stored this value in their own order.
  if (lastByte == 0 && swap) {
    shownodedetail = static_cast<int16_t>(static_cast<uint16_t>(shownodedetail) >> 8 |
                                          static_cast<uint16_t>(shownodedetail) << 8);
  }
}

void TSyntaxStyleRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, graphsize, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutInt16(buffer, backgroundcolor, swap, pos);
  BufPutInt16(buffer, textcolor, swap, pos);
  BufPutRGBColor(buffer, custombackgroundcolor, swap, pos);
  BufPutRGBColor(buffer, customtextcolor, swap, pos);
  PutFlagByte(buffer, usestraightlines, pos);
  PutFlagByte(buffer, usecenterednodes, pos);
  PutFlagByte(buffer, hidecolors, pos);
  PutFlagByte(buffer, hidesentenceitems, pos);
  BufPutInt16(buffer, shownodedetail, swap, pos);
  PutFlagByte(buffer, showwdgloss, pos);
  BufPutByte(buffer, 0, pos);
}

TDictionary* TSyntaxStyleRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryLongInt(dict, kStyleGraphSize, graphsize);
  SetDictionaryLongInt(dict, kStyleBkgr, backgroundcolor);
  SetDictionaryLongInt(dict, kStyleText, textcolor);
  SetDictionaryLongInt(dict, kStyleNodeDetail, shownodedetail);
  SetDictionaryColor(dict, kStyleCustomBkgr, custombackgroundcolor);
  SetDictionaryColor(dict, kStyleCustomText, customtextcolor);
  SetDictionaryBoolean(dict, kStyleStraight, usestraightlines);
  SetDictionaryBoolean(dict, kStyleCentered, usecenterednodes);
  SetDictionaryBoolean(dict, kStyleHideColors, hidecolors);
  SetDictionaryBoolean(dict, kStyleHideSentence, hidesentenceitems);
  SetDictionaryBoolean(dict, kStyleGloss, showwdgloss);
  return dict;
}

void TSyntaxStyleRec::FromDictionary(const TDictionary* dict) {
  ReadInt16Key(dict, kStyleGraphSize, graphsize);
  ReadInt16Key(dict, kStyleBkgr, backgroundcolor);
  ReadInt16Key(dict, kStyleText, textcolor);
  ReadInt16Key(dict, kStyleNodeDetail, shownodedetail);
  ReadColorKey(dict, kStyleCustomBkgr, custombackgroundcolor);
  ReadColorKey(dict, kStyleCustomText, customtextcolor);
  ReadBooleanKey(dict, kStyleStraight, usestraightlines);
  ReadBooleanKey(dict, kStyleCentered, usecenterednodes);
  ReadBooleanKey(dict, kStyleHideColors, hidecolors);
  ReadBooleanKey(dict, kStyleHideSentence, hidesentenceitems);
  ReadBooleanKey(dict, kStyleGloss, showwdgloss);
}

bool TSyntaxStyleRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  const auto* o = dynamic_cast<const TSyntaxStyleRec*>(other);
  if (o == nullptr) return false;
  PutLongIntIfDiffers(graphsize, o->graphsize, kStyleGraphSize, diff);
  PutLongIntIfDiffers(backgroundcolor, o->backgroundcolor, kStyleBkgr, diff);
  PutLongIntIfDiffers(textcolor, o->textcolor, kStyleText, diff);
  PutLongIntIfDiffers(shownodedetail, o->shownodedetail, kStyleNodeDetail, diff);
  PutColorIfDiffers(custombackgroundcolor, o->custombackgroundcolor, kStyleCustomBkgr, diff);
  PutColorIfDiffers(customtextcolor, o->customtextcolor, kStyleCustomText, diff);
  PutBooleanIfDiffers(usestraightlines, o->usestraightlines, kStyleStraight, diff);
  PutBooleanIfDiffers(usecenterednodes, o->usecenterednodes, kStyleCentered, diff);
  PutBooleanIfDiffers(hidecolors, o->hidecolors, kStyleHideColors, diff);
  PutBooleanIfDiffers(hidesentenceitems, o->hidesentenceitems, kStyleHideSentence, diff);
  PutBooleanIfDiffers(showwdgloss, o->showwdgloss, kStyleGloss, diff);
  return diff != nullptr;
}

// ---- TSyntaxDefaultRec ------------------------------------------------------------

TSyntaxDefaultRec::TSyntaxDefaultRec()
    : info(std::make_unique<TSyntaxInfoRec>()), style(std::make_unique<TSyntaxStyleRec>()) {}

TRecord* TSyntaxDefaultRec::Clone() const {
  auto* copy = new TSyntaxDefaultRec();
  copy->info->Assign(*info);
  copy->style->Assign(*style);
  return copy;
}

void TSyntaxDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  info->ReadFromBuffer(buffer, pos, swap);
  style->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 52);
}

void TSyntaxDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  info->WriteToBuffer(buffer, pos, swap);
  style->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 13, pos);
}

// ---- TTextHeader -------------------------------------------------------------------

TTextHeader::TTextHeader() : extraValues(std::make_unique<TIntArray>()) {}

TTextHeader::~TTextHeader() = default;

TRecord* TTextHeader::Clone() const {
  auto* copy = new TTextHeader();
  copy->minimumVersion = minimumVersion;
  copy->hebrewDatabase = hebrewDatabase;
  for (int32_t i = 1; i <= 16; ++i) copy->extraValues->Put(extraValues->Get(i), i);
  copy->headerNumber = headerNumber;
  copy->extraNumber1 = extraNumber1;
  copy->extraNumber2 = extraNumber2;
  copy->morphTextName = morphTextName;
  copy->versionText = versionText;
  copy->description = description;
  return copy;
}

void TTextHeader::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, headerNumber, pos);
  BufGetPString(buffer, 32, morphTextName, pos);
  BufGetPString(buffer, 32, versionText, pos);
  BufGetInt16(buffer, swap, minimumVersion, pos);
  BufGetInt16(buffer, swap, hebrewDatabase, pos);
  BufGetInt32(buffer, swap, extraNumber1, pos);
  BufGetInt32(buffer, swap, extraNumber2, pos);
  for (int32_t i = 1; i <= 16; ++i) {
    int16_t value = 0;
    if (BufGetInt16(buffer, swap, value, pos)) extraValues->Put(value, i);
  }
  BufGetPString(buffer, 256, description, pos);
}

void TTextHeader::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, headerNumber, swap, pos);
  BufPutPString(buffer, morphTextName, 32, pos);
  BufPutPString(buffer, versionText, 32, pos);
  BufPutInt16(buffer, minimumVersion, swap, pos);
  BufPutInt16(buffer, hebrewDatabase, swap, pos);
  BufPutInt32(buffer, extraNumber1, swap, pos);
  BufPutInt32(buffer, extraNumber2, swap, pos);
  for (int32_t i = 1; i <= 16; ++i) {
    BufPutInt16(buffer, i <= extraValues->Count() ? extraValues->Get(i) : int16_t(0), swap, pos);
  }
  BufPutPString(buffer, description, 256, pos);
}

void ReadTextHeaderFromFile(TFile* file, TTextHeader*& header, bool& failed) {
  header = new TTextHeader();
  const int32_t flag = ReadNextTFileInt32(file, failed);
  if (failed) return;
  file->fSwap = flag == 0;
  ReadTFileObject(file, header, -1, false, failed);
}

// ---- Hebrew syntax databases --------------------------------------------------------

int32_t GetHebrewSyntaxDatabase(bool ignore) {
  return ignore ? 0 : static_cast<int32_t>(GetIntSetting(kSettingHebrewSyntaxDatabase));
}

int32_t GetOtherHebrewDatabase(bool ignore) {
  if (ignore) return 0;
  const int32_t v = static_cast<int32_t>(GetIntSetting(kSettingHebrewSyntaxDatabase));
  return v < 3 || v > 4 ? v : 0;
}

int32_t HebrewDatabaseOfModule(int32_t defaultNumber, const std::string& moduleCode) {
  if (moduleCode == kHebrewSyntaxModule1) return 3;
  if (moduleCode == kHebrewSyntaxModule2) return 4;
  return defaultNumber;
}

std::string MakeSyntaxName(const std::string& morphTextName, bool isDiagram, int32_t hebrewDatabase) {
  if (isDiagram) return morphTextName + "_diagram";
  if (hebrewDatabase > 0) return morphTextName + "_" + std::to_string(hebrewDatabase);
  return morphTextName;
}

// ---- TOldSyntaxSettingsFile ----------------------------------------------------------------

namespace {
const TOldRecordLayout kSyntaxLayout = {kSyntaxRecordType, TSyntaxDefaultRec::StoredSize(),
                                        []() -> TRecord* { return new TSyntaxDefaultRec(); },
                                        0, 0, 0, 0, kSyntaxDocNameType};
}  // namespace

TOldSyntaxSettingsFile::TOldSyntaxSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed)
    : TOldRecordsFile(nameIndex, folder, failed, 0, kSyntaxLayout) {
  WriteHeaderIfNew(failed);
  CloseThreadFile();
}

TOldSyntaxSettingsFile::TOldSyntaxSettingsFile(const std::string& path, bool& failed)
    : TOldRecordsFile(path, failed, 0, kSyntaxLayout) {
  WriteHeaderIfNew(failed);
  CloseThreadFile();
}

void TOldSyntaxSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                                             int64_t& offset) const {
  if (dataType == kSyntaxMorphTextType) {
    size = 32;
    offset = RecordStart(index) + 32;
  } else if (dataType == kSyntaxHebrewDbType) {
    size = 2;
    offset = RecordStart(index) + 834;
  } else {
    TOldRecordsFile::GetDataLocation(dataType, index, size, offset);
  }
}




