#include "platform/files/file_types.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/services/device_id.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/render.h"
#include "platform/text/search_operators.h"
#include "platform/windows/view.h"

TObjectArray* gBusyIndicators = nullptr;
uint64_t gIdleTicks = 0;

namespace {

struct TTypeExt {
  const char16_t* ext;
  uint32_t type;
};

// Extensions recognised, by code.
const TTypeExt kRecognised[] = {
    {u"txt", 1},      {u"png", 3},      {u"html", 5},     {u"htm", 5},      {u"plist", 6},
    {u"rtf", 7},      {u"bww", 8},      {u"json", 9},     {u"apref", 10},   {u"qvn1", 11},
    {u"atext", 12},   {u"atool", 12},   {u"quorva", 13},  {u"qvn3", 13},    {u"hlt", 14},
    {u"zazorovo", 15}, {u"amytool", 16}, {u"qvn7", 17},   {u"amap", 18},    {u"adata", 19},
    {u"astack", 20},  {u"apaper", 21},  {u"atutor", 22},  {u"aroots", 23},  {u"agloss", 24},
    {u"abiblio", 25}, {u"syntax", 26},  {u"diagram", 27}, {u"ainter", 28},  {u"awmap", 29},
    {u"qvn4", 30},    {u"qvn2", 31},    {u"answers", 32}, {u"phrase", 33},
};

// The extension given to each code 1..33.
const std::array<const char16_t*, 34> kGiven = {
    u"",       u"txt",    u"jpg",     u"png",     u"tiff",     u"html",    u"plist",
    u"rtf",    u"bww",    u"json",    u"apref",   u"qvn1",     u"atext",   u"quorva",
    u"hlt",    u"zazorovo", u"amytool", u"qvn7",  u"amap",     u"adata",   u"astack",
    u"apaper", u"atutor", u"aroots",  u"agloss",  u"abiblio",  u"syntax",  u"diagram",
    u"ainter", u"awmap",  u"qvn4",    u"qvn2",    u"answers",  u"phrase",
};

const char16_t* const kProgramExtensions[] = {
    u"atext",  u"atool",  u"zazorovo", u"amytool", u"apref",   u"quorva",  u"amap",
    u"adata",  u"qvn1",   u"qvn2",     u"qvn4",    u"qvn7",    u"aroots",  u"agloss",
    u"abiblio", u"syntax", u"diagram", u"ainter",  u"awmap",   u"hlt",     u"astack",
    u"apaper", u"docx",   u"answers",  u"phrase",
};

// Case and diacritics folded away: canonical decomposition, combining marks
// dropped, case folded.
std::u16string Loose(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString src(text.data(), static_cast<int32_t>(text.size()));
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(src, status) : src;
  if (U_FAILURE(status)) decomposed = src;
  icu::UnicodeString out;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
    i += U16_LENGTH(c);
  }
  out.foldCase();
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

bool SplitExtension(const std::u16string& name, std::u16string& stem, std::u16string& ext) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) {
    stem = name;
    ext.clear();
    return false;
  }
  stem = name.substr(0, dot);
  ext = name.substr(dot + 1);
  return true;
}

uint32_t TypeOfExtension(const std::u16string& ext) {
  if (ext.empty()) return 0;
  const std::u16string loose = Loose(ext);
  for (const TTypeExt& entry : kRecognised) {
    if (loose == entry.ext) return entry.type;
  }
  return 0;
}

// Palette colour (colour code) lightened: each channel moves towards white,
// rounded to the nearest, ties to even.
void LightenedColorCode(int32_t code, float factor, RGBColor& c) {
  GetColorCodeRGB(code, c);
  if (factor == 0) return;
  auto lighten = [factor](uint16_t v) {
    const double moved = std::nearbyint((65535.0 - v) / factor);
    return static_cast<uint16_t>(std::clamp(65535.0 - moved, 0.0, 65535.0));
  };
  c.red = lighten(c.red);
  c.green = lighten(c.green);
  c.blue = lighten(c.blue);
}

std::array<std::string, 3> gDeviceIDs;
std::array<std::unique_ptr<TSortedStringArray>, 5> gModuleNameLists;
std::array<std::unique_ptr<TSortedStringArray>, 3> gDisplayNameLists;

}  // namespace

void GetFileTypeFromUName(const std::u16string& name, std::u16string& extension, uint32_t& type,
                          bool& known) {
  std::u16string stem;
  SplitExtension(name, stem, extension);
  type = TypeOfExtension(extension);
  known = type != 0;
}

void GetFileTypeFromName(const std::string& name, std::string& extension, uint32_t& type,
                         bool& known) {
  std::u16string ext;
  GetFileTypeFromUName(MacRomanToUStr(name), ext, type, known);
  extension = UStrToMacRoman(ext);
}

bool GetFileTypeOK(const std::string& name, uint32_t& type) {
  std::string ext;
  bool known = false;
  GetFileTypeFromName(name, ext, type, known);
  return known;
}

bool GetUFileTypeOK(const std::u16string& name, uint32_t& type) {
  std::u16string ext;
  bool known = false;
  GetFileTypeFromUName(name, ext, type, known);
  return known;
}

bool GetUFileTypeOrGivenOK(const std::u16string& name, uint32_t& type) {
  std::u16string ext;
  bool known = false;
  GetFileTypeFromUName(name, ext, type, known);
  if (known || ext.empty()) return known;
  const std::u16string loose = Loose(ext);
  for (uint32_t code = 1; code < kGiven.size(); ++code) {
    if (loose == kGiven[code]) {
      type = code;
      return true;
    }
  }
  return false;
}

void GetFileTypeExtension(uint32_t type, std::u16string& extension) {
  extension = type < kGiven.size() ? kGiven[type] : u"";
}

void GetKnownFileExtension(const std::u16string& name, std::u16string& extension) {
  uint32_t type = 0;
  bool known = false;
  GetFileTypeFromUName(name, extension, type, known);
  if (!known) extension.clear();
}

bool IsProgramFileExtension(const std::u16string& extension) {
  if (extension.empty()) return false;
  const std::u16string loose = Loose(extension);
  for (const char16_t* ext : kProgramExtensions) {
    if (loose == ext) return true;
  }
  return false;
}

void StripProgramExtension(const std::u16string& name, std::u16string& result) {
  std::u16string stem, ext;
  if (SplitExtension(name, stem, ext) && IsProgramFileExtension(ext)) {
    result = stem;
  } else {
    result = name;
  }
}

void StripProgramExtensionMac(const std::string& name, std::string& result) {
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && IsProgramFileExtension(MacRomanToUStr(name.substr(dot + 1)))) {
    result = name.substr(0, dot);
  } else {
    result = name;
  }
}

bool IsModuleUFileName(const std::u16string& name) {
  std::u16string stem, ext;
  if (!SplitExtension(name, stem, ext)) return false;
  const std::u16string loose = Loose(ext);
  return loose == u"atext" || loose == u"atool";
}

bool IsModuleFileName(const std::string& name) { return IsModuleUFileName(MacRomanToUStr(name)); }

bool HasModuleExtensionPrefix(const std::u16string& name) {
  std::u16string stem, ext;
  if (!SplitExtension(name, stem, ext) || ext.size() < 5) return false;
  const std::u16string loose = Loose(ext.substr(0, 5));
  return loose == u"atext" || loose == u"atool";
}

bool IsFileNameChar(uint8_t c) {
  switch (c) {
    case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
      return false;
    default:
      return true;
  }
}

bool IsFileNameUChar(char16_t c) { return c > 128 || IsFileNameChar(static_cast<uint8_t>(c)); }

bool IsListedCommandName(const std::string& text) {
  std::string word = text;
  if (!word.empty() && (word[0] == '<' || word[0] == '[')) word.erase(0, 1);
  const size_t blank = word.find(' ');
  if (blank != std::string::npos) word.resize(blank);
  word = "[" + word + "]";
  if (gOperatorNames == nullptr) return false;
  for (int32_t index : {9, 10, 11, 12, 14, 20, 19}) {
    if (EqualStrLoose(gOperatorNames->Get(index), word)) return true;
  }
  return false;
}

TGradientInfo* NewGradientInfo() {
  auto* info = new TGradientInfo();
  GetColorCodeRGB(5, info->fStartColor);
  GetColorCodeRGB(3, info->fMiddleColor);
  GetColorCodeRGB(13, info->fEndColor);
  info->fRect = Rect{0, 0, 100, 100};
  info->fAngle = 0;
  info->fStartOpacity = info->fMiddleOpacity = info->fEndOpacity = 1.0f;
  info->fThreeColor = info->fClip = info->fRepeat = false;
  return info;
}

TGradientInfo* NewPresetGradientInfo() {
  TGradientInfo* info = NewGradientInfo();
  info->fClip = true;
  info->fAngle = 90;
  LightenedColorCode(2, 3.9f, info->fStartColor);
  LightenedColorCode(2, 2.8f, info->fEndColor);
  return info;
}

void DrawThemedLine(TRender* render, int16_t startV, int16_t startH, int16_t endV, int16_t endH,
                    bool tinted) {
  if (render == nullptr) return;
  render->SaveState();
  RGBColor divider;
  GetThemeBkgrColor(9, tinted, divider);
  render->SetForeColor(divider);
  render->SetLineSmoothing(false);
  render->PenNormal();
  render->MoveTo(startH + 0.5f, startV + 0.5f);
  render->LineTo(endH + 0.5f, endV + 0.5f);
  render->FramePath();
  render->SetLineSmoothing(true);
  render->RestoreState();
}

double BusyIndicatorStartAngle(uint64_t idleTicks) {
  return -static_cast<double>(idleTicks % 12) * std::numbers::pi / 6;
}

void DrawBusyIndicator(TQuorvaView* control) {
  if (control == nullptr) return;
  TRender* render = control->GetRender();
  if (render == nullptr) return;
  Rect bounds;
  control->GetLocalBounds(bounds);
  const float h = static_cast<float>((bounds.left + bounds.right) / 2);
  const float v = static_cast<float>((bounds.top + bounds.bottom) / 2);
  render->SaveState();
  render->SetPenMode(0);
  render->SetPenSize(1, 1);
  double angle = BusyIndicatorStartAngle(gIdleTicks);
  uint32_t grey = 0;
  for (int spoke = 0; spoke < 12; ++spoke) {
    const auto g = static_cast<uint16_t>(grey);
    render->SetForeColor(RGBColor{g, g, g});
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));
    render->MoveTo(h + 4 * c, v + 4 * s);
    render->LineTo(h + 9 * c, v + 9 * s);
    render->FramePath();
    angle += std::numbers::pi / 6;
    grey += 4681;
  }
  render->RestoreState();
}

void InvalidateBusyIndicators() {
  if (gBusyIndicators == nullptr) return;
  for (int32_t i = 1; i <= gBusyIndicators->Count(); ++i) {
    if (auto* view = dynamic_cast<TQuorvaView*>(gBusyIndicators->Get(i))) view->Invalidate();
  }
}

bool PointFInRect(const PointF& p, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  const int32_t h = RoundPointFH(p);
  const int32_t v = RoundPointFV(p);
  return h >= left && h <= right && v >= top && v <= bottom;
}

void GetCachedDeviceID(int32_t kind, std::string& text) {
  if (kind < 0 || kind > 2) {
    text.clear();
    return;
  }
  text = gDeviceIDs[static_cast<size_t>(kind)];
}

void GetCachedSystemID(std::string& text) { GetCachedDeviceID(1, text); }

void FillDeviceIDCache() {
  // The device layer keeps one identifier; every kind caches it.
  for (std::string& id : gDeviceIDs) {
    id.clear();
    GetDeviceIdentifier(id);
  }
}

TSortedStringArray* GetModuleNameListOfKind(int32_t kind) {
  if (kind < 1 || kind > 5) return nullptr;
  return gModuleNameLists[static_cast<size_t>(kind - 1)].get();
}

TSortedStringArray* GetDisplayNameListOfKind(int32_t kind) {
  if (kind < 1 || kind > 3) return nullptr;
  return gDisplayNameLists[static_cast<size_t>(kind - 1)].get();
}

void FileTypesStartUp() {
  WriteTickDeltaLog("p011 INITIALIZATION");
  FillDeviceIDCache();
  for (auto& list : gModuleNameLists) list = std::make_unique<TSortedStringArray>();
  for (auto& list : gDisplayNameLists) list = std::make_unique<TSortedStringArray>();
  if (gBusyIndicators == nullptr) gBusyIndicators = new TObjectArray();
}

void FileTypesShutDown() {
  for (auto& list : gModuleNameLists) list.reset();
  for (auto& list : gDisplayNameLists) list.reset();
  delete gBusyIndicators;
  gBusyIndicators = nullptr;
  WriteTickDeltaLog("p011 FINALIZATION");
  for (std::string& id : gDeviceIDs) std::string().swap(id);
}
