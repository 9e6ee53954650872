#include "settings/files/general_settings.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"
#include "platform/services/dates.h"
#include "platform/text/string_lists.h"

TDefaultRec::TDefaultRec()
    : fGkTagOrder(new TLongIntArray()),
      fHebTagOrder(new TLongIntArray()),
      fHiddenReadyLoadItems(new TStrArray()),
      fHiddenUpdateItems(new TStrArray()),
      fToolbarSearchAllCustomGroup(new TStrArray()),
      fGreekDiagramColor(new TLongIntArray()),
      fHebrewDiagramColor(new TLongIntArray()),
      fLibraryMyStuffOpenStatus(new TLongIntArray()),
      fKeyCharCheckboxOff(new TLongIntArray()),
      fRecentTutorials(new TStrArray()),
      fWordMapFiles(new TStrArray()) {}

TDefaultRec::~TDefaultRec() = default;

namespace {

constexpr int32_t kLanguageCodes[] = {1, 2, 3, 4, 6, 7, 9};

const std::u16string kKeyPrefix = u"com.brackwyn.settings.general.";

std::u16string Key(const char16_t* name) { return kKeyPrefix + name; }

// The fields stored as data blocks: their 16-bit values low byte first.
struct TPointField {
  const char16_t* fName;
  Point TDefaultRec::*fField;
};
const TPointField kPointFields[] = {
    {u"slideshowpalettepos", &TDefaultRec::fSlideShowPalettePos},
    {u"instantsize", &TDefaultRec::fInstantSize},
    {u"hilitepalettepos", &TDefaultRec::fHilitePalettePos},
    {u"hilitepalettesize", &TDefaultRec::fHilitePaletteSize},
    {u"keycharpalettepos", &TDefaultRec::fKeyCharPalettePos},
};

struct TRectField {
  const char16_t* fName;
  Rect TDefaultRec::*fField;
};
const TRectField kRectFields[] = {
    {u"usertoolseditrect", &TDefaultRec::fUserToolsEditRect},
    {u"usernoteseditrect", &TDefaultRec::fUserNotesEditRect},
    {u"instantfloatingsize", &TDefaultRec::fInstantFloatingSize},
    {u"librarywindowrect", &TDefaultRec::fLibraryWindowRect},
};

const char16_t kPenColorName[] = u"hilitepencustomcolor";

// The 16-bit values of a block of exactly count values; false for a missing
// block or one of another length.
bool BlockValues(const TDictionary& dict, const std::u16string& key, int32_t count,
                 int16_t* values) {
  auto* data = dynamic_cast<TDictData*>(FindDictionaryValue(&dict, key));
  if (data == nullptr || data->IsReference()) return false;
  if (data->GetSize() != count * 2) {
    WriteDebugLog("General settings: " + UStrToAnsi(key) + " holds " +
                  std::to_string(data->GetSize()) + " bytes, ignored");
    return false;
  }
  const uint8_t* bytes = data->GetBytes();
  for (int32_t i = 0; i < count; ++i) {
    values[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return true;
}

void SetBlock(TGeneralSettingsFile& file, const std::u16string& key,
              std::initializer_list<int32_t> values) {
  uint8_t bytes[8];
  int32_t n = 0;
  for (int32_t v : values) {
    bytes[n++] = static_cast<uint8_t>(v & 0xFF);
    bytes[n++] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  file.SetData(key, bytes, n, false);
}

struct TIntArrayField {
  const char16_t* fName;
  std::unique_ptr<TLongIntArray> TDefaultRec::*fArray;
};
const TIntArrayField kIntArrayFields[] = {
    {u"gktagorder", &TDefaultRec::fGkTagOrder},
    {u"hebtagorder", &TDefaultRec::fHebTagOrder},
    {u"greekdiagramcolor", &TDefaultRec::fGreekDiagramColor},
    {u"hebrewdiagramcolor", &TDefaultRec::fHebrewDiagramColor},
    {u"librarymystuffopenstatus", &TDefaultRec::fLibraryMyStuffOpenStatus},
    {u"keycharcheckboxoff", &TDefaultRec::fKeyCharCheckboxOff},
};

struct TStrArrayField {
  const char16_t* fName;
  std::unique_ptr<TStrArray> TDefaultRec::*fArray;
};
const TStrArrayField kStrArrayFields[] = {
    {u"hiddenreadyloaditems", &TDefaultRec::fHiddenReadyLoadItems},
    {u"hiddenupdateitems", &TDefaultRec::fHiddenUpdateItems},
    {u"toolbarsearchallcustomgroup", &TDefaultRec::fToolbarSearchAllCustomGroup},
    {u"recenttutorials", &TDefaultRec::fRecentTutorials},
    {u"wordmapfiles", &TDefaultRec::fWordMapFiles},
};

}  // namespace

int32_t SearchLanguageCodeOfIndex(int32_t index) {
  return index >= 1 && index <= 7 ? kLanguageCodes[index - 1] : 1;
}

int32_t SearchLanguageIndexOfCode(int32_t code) {
  for (int32_t i = 0; i < 7; ++i) {
    if (kLanguageCodes[i] == code) return i + 1;
  }
  return 1;
}

// ---- The file ---------------------------------------------------------------------------

TGeneralSettingsFile::TGeneralSettingsFile(const TFile* folder, bool& error)
    : TNewSettingsFile(kGeneralSettingsNameIndex, folder, error) {}

TGeneralSettingsFile::TGeneralSettingsFile(const std::string& path, bool& error)
    : TNewSettingsFile(path, error) {}

int32_t TGeneralSettingsFile::GetDataSize(const std::u16string& key) {
  return key == kSyncInfoDataKey ? DataEntrySizeLocked(key) : 0;
}

std::unique_ptr<TDefaultRec> ReadGeneralSettings(TGeneralSettingsFile& file) {
  auto rec = std::make_unique<TDefaultRec>();
  TDefaultRec& r = *rec;
  // One pass under the file's lock: the record is read from one version of the file.
  file.ReadDict([&r](const TDictionary& dict) {
    int16_t v[4];
    for (const TPointField& f : kPointFields) {
      if (BlockValues(dict, Key(f.fName), 2, v)) r.*f.fField = Point{v[0], v[1]};
    }
    for (const TRectField& f : kRectFields) {
      if (BlockValues(dict, Key(f.fName), 4, v)) r.*f.fField = Rect{v[0], v[1], v[2], v[3]};
    }
    if (BlockValues(dict, Key(kPenColorName), 3, v)) {
      r.fHilitePenCustomColor = RGBColor{static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                         static_cast<uint16_t>(v[2])};
    }
    std::string font;
    std::u16string ufont;
    if (GetDictionaryStringOK(&dict, Key(u"userreffont"), font)) {
      r.fUserRefFont = font;
    } else if (GetDictionaryUnicodeStringOK(&dict, Key(u"userreffont"), ufont)) {
      r.fUserRefFont = UStrToMacRoman(ufont);
    }
    for (const TIntArrayField& f : kIntArrayFields) {
      TLongIntArray* array = nullptr;
      if (GetDictionaryIntArrayRefOK(&dict, Key(f.fName), array) && array != nullptr) {
        (r.*f.fArray)->Assign(*array);
      }
    }
    for (const TStrArrayField& f : kStrArrayFields) {
      TObj* obj = nullptr;
      int32_t kind = -1;
      if (GetDictionaryDataKindOK(&dict, Key(f.fName), kind) && kind == kDictDataStrArray &&
          GetDictionaryObjectOK(&dict, Key(f.fName), obj)) {
        if (auto* strs = dynamic_cast<TStrArray*>(obj)) {
          (r.*f.fArray)->Clear();
          for (int32_t i = 1; i <= strs->Count(); ++i) (r.*f.fArray)->Add(strs->Get(i));
        }
      }
    }
    int32_t value = 0;
    if (GetDictionaryLongIntOK(&dict, Key(u"toolbarsearchalllanguage"), value)) {
      r.fToolbarSearchAllLanguage = SearchLanguageIndexOfCode(value);
    }
    if (GetDictionaryLongIntOK(&dict, Key(u"searchalllanguage"), value)) {
      r.fSearchAllLanguage = SearchLanguageIndexOfCode(value);
    }
    if (GetDictionaryLongIntOK(&dict, Key(u"hilitemode"), value)) r.fHiliteMode = value;
  });
  return rec;
}

void WriteGeneralSettings(TGeneralSettingsFile& file, const TDefaultRec& rec, bool save) {
  for (const TPointField& f : kPointFields) {
    const Point& p = rec.*f.fField;
    SetBlock(file, Key(f.fName), {p.v, p.h});
  }
  for (const TRectField& f : kRectFields) {
    const Rect& q = rec.*f.fField;
    SetBlock(file, Key(f.fName), {q.top, q.left, q.bottom, q.right});
  }
  const RGBColor& c = rec.fHilitePenCustomColor;
  SetBlock(file, Key(kPenColorName), {c.red, c.green, c.blue});
  file.SetString(Key(u"userreffont"), 0, false, rec.fUserRefFont);
  for (const TIntArrayField& f : kIntArrayFields) {
    file.SetLongIntArray(Key(f.fName), *(rec.*f.fArray), false);
  }
  for (const TStrArrayField& f : kStrArrayFields) {
    file.SetStrArray(Key(f.fName), *(rec.*f.fArray), false);
  }
  file.SetLongInt(Key(u"toolbarsearchalllanguage"), 0, false,
                  SearchLanguageCodeOfIndex(rec.fToolbarSearchAllLanguage));
  file.SetLongInt(Key(u"searchalllanguage"), 0, false,
                  SearchLanguageCodeOfIndex(rec.fSearchAllLanguage));
  file.SetLongInt(Key(u"hilitemode"), 0, false, rec.fHiliteMode);
  if (save) file.Save();
}

namespace {

std::mutex gProgramGeneralLock;
TGeneralSettingsFile* gProgramGeneralFile = nullptr;
TDefaultRec* gProgramDefaultRec = nullptr;

}  // namespace

void SetProgramGeneralSettings(TGeneralSettingsFile* file, TDefaultRec* rec) {
  std::lock_guard<std::mutex> lock(gProgramGeneralLock);
  gProgramGeneralFile = file;
  gProgramDefaultRec = rec;
}

void SaveGeneralSettings(bool save) {
  std::lock_guard<std::mutex> lock(gProgramGeneralLock);
  if (gProgramGeneralFile == nullptr || gProgramDefaultRec == nullptr) return;
  WriteGeneralSettings(*gProgramGeneralFile, *gProgramDefaultRec, save);
}

// ---- Usage minutes -------------------------------------------------------------------

namespace {

struct TUsageState {
  std::mutex fLock;
  bool fStarted = false;
  int64_t fLastBoundary = 0;
  int16_t fMinutesSinceSave = 0;
  std::function<int64_t()> fTicks;
  std::function<double()> fNow;
};

TUsageState& Usage() {
  static TUsageState state;
  return state;
}

int64_t Ticks(const TUsageState& s) {
  return s.fTicks ? s.fTicks() : GetTickCount64ms() * 60 / 1000;
}

double Now(const TUsageState& s) { return s.fNow ? s.fNow() : GetAbsoluteTime(); }

constexpr int64_t kTicksPerMinute = 3600;
constexpr double kSecondsPerMonth = 2592000;
constexpr uint64_t kMinutesPerMonth = 43200;

}  // namespace

void SetUsageCountingStarted(bool started) {
  std::lock_guard<std::mutex> lock(Usage().fLock);
  Usage().fStarted = started;
}

void SetUsageClocks(std::function<int64_t()> ticks, std::function<double()> now) {
  TUsageState& s = Usage();
  std::lock_guard<std::mutex> lock(s.fLock);
  s.fTicks = std::move(ticks);
  s.fNow = std::move(now);
  s.fLastBoundary = 0;
  s.fMinutesSinceSave = 0;
}

void CountUsageMinute() {
  TUsageState& s = Usage();
  std::lock_guard<std::mutex> lock(s.fLock);
  if (!s.fStarted) return;
  const int64_t t = Ticks(s);
  if (t - kTicksPerMinute <= s.fLastBoundary) return;
  int64_t count = GetIntSetting(kSettingLogCurrentMonth);
  const double start = GetDoubleSetting(kSettingLogMonthStart);
  const double now = Now(s);
  bool save = false;
  if (start < now - kSecondsPerMonth) {
    if (start != 0) {
      SetIntSetting(kSettingLogMonth6, GetIntSetting(kSettingLogMonth5), true);
      SetIntSetting(kSettingLogMonth5, GetIntSetting(kSettingLogMonth4), true);
      SetIntSetting(kSettingLogMonth4, GetIntSetting(kSettingLogMonth3), true);
      SetIntSetting(kSettingLogMonth3, GetIntSetting(kSettingLogMonth2), true);
      SetIntSetting(kSettingLogMonth2, count, true);
      count = 0;
    }
    SetDoubleSetting(kSettingLogMonthStart, now, true);
    save = true;
  }
  ++count;
  if (++s.fMinutesSinceSave >= 10) {
    s.fMinutesSinceSave = 0;
    save = true;
  }
  SetIntSetting(kSettingLogCurrentMonth, count, !save);
  s.fLastBoundary = t - t % kTicksPerMinute;
}

void GetUsageFigureText(std::string& text) {
  TUsageState& s = Usage();
  double now = 0;
  {
    std::lock_guard<std::mutex> lock(s.fLock);
    now = Now(s);
  }
  int64_t used = GetIntSetting(kSettingLogCurrentMonth);
  int64_t elapsed = std::llround((now - GetDoubleSetting(kSettingLogMonthStart)) / 60.0);
  for (const SettingRec* rec : {&kSettingLogMonth2, &kSettingLogMonth3, &kSettingLogMonth4,
                                &kSettingLogMonth5, &kSettingLogMonth6}) {
    const int64_t month = GetIntSetting(*rec);
    if (month >= 0) {
      used += month;
      elapsed += static_cast<int64_t>(kMinutesPerMonth);
    }
  }
  uint64_t u = static_cast<uint64_t>(used);
  uint64_t e = static_cast<uint64_t>(elapsed);
  if (e == 0) e = 1;
  if (u == 0) u = 1;
  if (u > e) u = e;
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.2f",
                static_cast<double>(u) / static_cast<double>(e) * 5000.0);
  text = buffer;
}

// ---- Search ranges and module names ---------------------------------------------------

void LoadDefaultSearchRanges(TUStrArray& names, TStrArray& definitions) {
  for (int16_t n = 1; n < INT16_MAX; ++n) {
    std::u16string text;
    GetTranslatedListString(kStringsGeneral, 610, n, text);
    if (text.empty()) break;
    std::u16string name = text;
    std::u16string definition = text;
    const size_t comma = text.find(u',');
    if (comma != std::u16string::npos) {
      name = text.substr(0, comma);
      definition = text.substr(comma + 1);
      const size_t first = definition.find_first_not_of(u' ');
      definition = first == std::u16string::npos ? std::u16string() : definition.substr(first);
    }
    names.Add(name);
    definitions.Add(UStrToMacRoman(definition));
  }
}

bool IsUsableModuleName(const std::string& name) {
  bool letter = false;
  for (unsigned char c : name) {
    if (c < 32) return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letter = true;
  }
  return letter;
}
