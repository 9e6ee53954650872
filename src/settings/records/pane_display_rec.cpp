#include "settings/records/pane_display_rec.h"

#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "settings/records/text_themes.h"

namespace {

constexpr int32_t kFontField = 32;
// Colour codes stored in front of the colours: "no code, use the colour".
constexpr int16_t kNoColorCode = 21;
constexpr int16_t kNoTintCode = 10;

RGBColor Grey(uint16_t v) { return RGBColor{v, v, v}; }

// A colour read into the active set only when all of it is there.
template <class Getter, class Setter>
void ReadActiveColor(TByteBuffer* buffer, bool swap, int32_t& pos, TPaneDisplayRec& rec, Getter get,
                     Setter set) {
  RGBColor c;
  (rec.*get)(c);
  if (BufGetRGBColor(buffer, swap, c, pos)) (rec.*set)(c);
}

void ReadActiveColors(TByteBuffer* buffer, bool swap, int32_t& pos, TPaneDisplayRec& rec) {
  ReadActiveColor(buffer, swap, pos, rec, &TPaneDisplayRec::GetTextColor, &TPaneDisplayRec::SetTextColor);
  ReadActiveColor(buffer, swap, pos, rec, &TPaneDisplayRec::GetHitsColor, &TPaneDisplayRec::SetHitsColor);
  ReadActiveColor(buffer, swap, pos, rec, &TPaneDisplayRec::GetRefColor, &TPaneDisplayRec::SetRefColor);
  ReadActiveColor(buffer, swap, pos, rec, &TPaneDisplayRec::GetPaneColor, &TPaneDisplayRec::SetPaneColor);
}

void WriteActiveColors(TByteBuffer* buffer, bool swap, int32_t& pos, const TPaneDisplayRec& rec) {
  const TColorSet& set = rec.ActiveColors();
  BufPutRGBColor(buffer, set.text, swap, pos);
  BufPutRGBColor(buffer, set.hits, swap, pos);
  BufPutRGBColor(buffer, set.ref, swap, pos);
  BufPutRGBColor(buffer, set.pane, swap, pos);
}

void WriteConstantCodes(TByteBuffer* buffer, bool swap, int32_t& pos) {
  for (int16_t code : {kNoColorCode, kNoColorCode, kNoColorCode, kNoTintCode}) BufPutInt16(buffer, code, swap, pos);
}

struct TColorCodes {
  int16_t text = kNoColorCode;
  int16_t hits = kNoColorCode;
  int16_t ref = kNoColorCode;
  int16_t pane = kNoTintCode;
};

void ReadColorCodes(TByteBuffer* buffer, bool swap, int32_t& pos, TColorCodes& codes) {
  BufGetInt16(buffer, swap, codes.text, pos);
  BufGetInt16(buffer, swap, codes.hits, pos);
  BufGetInt16(buffer, swap, codes.ref, pos);
  BufGetInt16(buffer, swap, codes.pane, pos);
}

// Keys of the text record's colours, day then night.
struct TColorKey {
  const char16_t* key;
  bool night;
  RGBColor TColorSet::*color;
};
constexpr TColorKey kVerseColorKeys[] = {
    {u"textdisplay.customtextcolor", false, &TColorSet::text},
    {u"textdisplay.customhitscolor", false, &TColorSet::hits},
    {u"textdisplay.customrefcolor", false, &TColorSet::ref},
    {u"textdisplay.custompanecolor", false, &TColorSet::pane},
    {u"textdisplay.nighttextcolor", true, &TColorSet::text},
    {u"textdisplay.nighthitscolor", true, &TColorSet::hits},
    {u"textdisplay.nightrefcolor", true, &TColorSet::ref},
    {u"textdisplay.nightpanecolor", true, &TColorSet::pane},
};

// Number, string and Boolean fields of the text record, in key order.
using TPaneKey = TKeyedField<TPaneDisplayRec>;
const TPaneKey kVerseKeys[] = {
    {u"textdisplay.size", &TPaneDisplayRec::size},
    {u"textdisplay.refsize", &TPaneDisplayRec::refsize},
    {u"textdisplay.versedisplay", &TPaneDisplayRec::versedisplay},
    {u"textdisplay.refdisplay", &TPaneDisplayRec::refdisplay},
    {u"textdisplay.refsuperscript", &TPaneDisplayRec::refsuperscript},
    {u"textdisplay.leading", &TPaneDisplayRec::leading},
    {u"textdisplay.columnwidth", &TPaneDisplayRec::columnwidth},
    {u"textdisplay.refstyle", &TPaneDisplayRec::refstyle},
    {u"textdisplay.hitsstyle", &TPaneDisplayRec::hitsstyle},
    {u"textdisplay.font", &TPaneDisplayRec::font},
    {u"textdisplay.reffont", &TPaneDisplayRec::reffont},
    {u"textdisplay.amplifyoverride", &TPaneDisplayRec::amplifyoverride},
    {u"textdisplay.decimaldivider", &TPaneDisplayRec::decimaldivider},
    {u"textdisplay.nativebookname", &TPaneDisplayRec::nativebookname},
    {u"textdisplay.suppresssuperscripts", &TPaneDisplayRec::suppresssuperscripts},
    {u"textdisplay.removegkhebspaces", &TPaneDisplayRec::removegkhebspaces},
    {u"textdisplay.pageturning", &TPaneDisplayRec::pageturning},
    {u"textdisplay.useversionforalign", &TPaneDisplayRec::useversionforalign},
    {u"textdisplay.hideemptyalign", &TPaneDisplayRec::hideemptyalign},
    {u"textdisplay.showbookdividers", &TPaneDisplayRec::showbookdividers},
    {u"textdisplay.showsectionheadings", &TPaneDisplayRec::showsectionheadings},
    {u"textdisplay.hideversehilite", &TPaneDisplayRec::hideversehilite},
    {u"textdisplay.hidewordhilite", &TPaneDisplayRec::hidewordhilite},
    {u"textdisplay.hideredletter", &TPaneDisplayRec::hideredletter},
    {u"textdisplay.disablepoetry", &TPaneDisplayRec::disablepoetry},
    {u"textdisplay.showbkabbrev", &TPaneDisplayRec::showbkabbrev},
    {u"textdisplay.showtextinref", &TPaneDisplayRec::showtextinref},
};

// The Boolean bytes of the current layout, offsets 176 to 190.
constexpr bool TPaneDisplayRec::*kCurrentLayoutFlags[] = {
    &TPaneDisplayRec::decimaldivider,     &TPaneDisplayRec::nativebookname,
    &TPaneDisplayRec::suppresssuperscripts, &TPaneDisplayRec::removegkhebspaces,
    &TPaneDisplayRec::pageturning,        &TPaneDisplayRec::useversionforalign,
    &TPaneDisplayRec::hideemptyalign,     &TPaneDisplayRec::hideversehilite,
    &TPaneDisplayRec::hidewordhilite,     &TPaneDisplayRec::hideredletter,
    &TPaneDisplayRec::disablepoetry,      &TPaneDisplayRec::showbkabbrev,
    &TPaneDisplayRec::showtextinref,      &TPaneDisplayRec::showbookdividers,
    &TPaneDisplayRec::showsectionheadings,
};

}  // namespace

// ---- Colour sets ---------------------------------------------------------------------------

bool SameColorSet(const TColorSet& a, const TColorSet& b) {
  return SameColor(a.text, b.text) && SameColor(a.pane, b.pane) && SameColor(a.ref, b.ref) &&
         SameColor(a.hyper, b.hyper) && SameColor(a.hits, b.hits);
}

void DefaultDayColors(TColorSet& colors) {
  colors.text = Grey(0);
  colors.pane = Grey(0xFFFF);
  colors.ref = RGBColor{0x0000, 0x6666, 0x9999};
  colors.hyper = RGBColor{0x0000, 0x6666, 0x9999};
  colors.hits = RGBColor{0xFFFF, 0x2525, 0x0000};
}

void DefaultNightColors(TColorSet& colors) {
  colors.text = Grey(0xDA9F);
  colors.pane = Grey(0x2560);
  colors.ref = Grey(0xFFFF);
  colors.hyper = RGBColor{0x4A4A, 0x9A9A, 0xFBFB};
  colors.hits = RGBColor{0xEE96, 0x2A7E, 0x4872};
}

void PutStyleByte(TByteBuffer* buffer, int8_t value, int32_t& pos) {
  BufPutBoolean(buffer, static_cast<uint8_t>(value), pos);
}

void GetStyleByte(TByteBuffer* buffer, int8_t& field, int32_t& pos) {
  uint8_t byte = 0;
  if (BufGetBoolean(buffer, byte, pos)) field = static_cast<int8_t>(byte);
}

// ---- TPaneDisplayRec -----------------------------------------------------------------------

TPaneDisplayRec::TPaneDisplayRec() { SetDefaults(); }

void TPaneDisplayRec::SetDefaults() {
  font = "Segoe UI Light";
  reffont = "Segoe UI Light";
  basefont = font;
  defaulthypername.clear();
  seconddefaulthypername.clear();
  amplifyoverride.clear();
  size = 8;
  refsize = 7;
  versedisplay = 2;
  refdisplay = 2;
  hyperpictdisplay = 5;
  leading = 60;
  columnwidth = 0;
  custompagenumbercolor = 0;
  refsuperscript = 0;
  sizeoffset = 4;
  refstyle = 1;
  hitsstyle = 1;
  hyperstyle = 4;
  DefaultDayColors(dayColors);
  DefaultNightColors(nightColors);
  hideversehilite = hidewordhilite = disablepoetry = pageturning = nativebookname = false;
  decimaldivider = suppresssuperscripts = removegkhebspaces = useversionforalign = false;
  hideemptyalign = hideredletter = showbkabbrev = showtextinref = false;
  hidepagenumbers = standardizefontsandcolors = false;
  showbookdividers = true;
  showsectionheadings = true;
}

void TPaneDisplayRec::Assign(const TPaneDisplayRec& other) {
  if (&other == this) return;
  font = other.font;
  reffont = other.reffont;
  basefont = other.basefont;
  defaulthypername = other.defaulthypername;
  seconddefaulthypername = other.seconddefaulthypername;
  amplifyoverride = other.amplifyoverride;
  size = other.size;
  refsize = other.refsize;
  versedisplay = other.versedisplay;
  refdisplay = other.refdisplay;
  hyperpictdisplay = other.hyperpictdisplay;
  leading = other.leading;
  columnwidth = other.columnwidth;
  custompagenumbercolor = other.custompagenumbercolor;
  refsuperscript = other.refsuperscript;
  sizeoffset = other.sizeoffset;
  refstyle = other.refstyle;
  hitsstyle = other.hitsstyle;
  hyperstyle = other.hyperstyle;
  dayColors = other.dayColors;
  nightColors = other.nightColors;
  hideversehilite = other.hideversehilite;
  hidewordhilite = other.hidewordhilite;
  disablepoetry = other.disablepoetry;
  pageturning = other.pageturning;
  nativebookname = other.nativebookname;
  decimaldivider = other.decimaldivider;
  suppresssuperscripts = other.suppresssuperscripts;
  removegkhebspaces = other.removegkhebspaces;
  useversionforalign = other.useversionforalign;
  hideemptyalign = other.hideemptyalign;
  hideredletter = other.hideredletter;
  showbkabbrev = other.showbkabbrev;
  showtextinref = other.showtextinref;
  hidepagenumbers = other.hidepagenumbers;
  standardizefontsandcolors = other.standardizefontsandcolors;
  showbookdividers = other.showbookdividers;
  showsectionheadings = other.showsectionheadings;
}

TRecord* TPaneDisplayRec::Clone() const {
  auto* copy = new TPaneDisplayRec();
  copy->Assign(*this);
  return copy;
}

TDictionary* TPaneDisplayRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  return dict;
}

bool TPaneDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  return false;
}

TColorSet& TPaneDisplayRec::ActiveColors() { return IsNightMode() ? nightColors : dayColors; }
const TColorSet& TPaneDisplayRec::ActiveColors() const { return IsNightMode() ? nightColors : dayColors; }

int32_t TPaneDisplayRec::FindTextTheme() const {
  bool superscript = refsuperscript == 1;
  for (int32_t n = 1; n <= kTextThemeCount; ++n) {
    const TextThemeRec& theme = gTextThemes[n - 1];
    // Each style and the superscript flag must agree on its own: comparing one
    // truth value with their conjunction would let a plain record match any
    // superscript theme whose styles differ.
    bool stylesAgree = static_cast<uint8_t>(refstyle) == theme.themeRefStyle &&
                       static_cast<uint8_t>(hitsstyle) == theme.themeHitsStyle &&
                       static_cast<uint8_t>(hyperstyle) == theme.themeHyperStyle &&
                       superscript == (theme.themeRefSuperscript != 0);
    if (stylesAgree && SameColorSet(dayColors, theme.dayColors) && SameColorSet(nightColors, theme.nightColors)) {
      return n;
    }
  }
  return kNoTextTheme;
}

// ---- TVerseDisplayRec ----------------------------------------------------------------------

TRecord* TVerseDisplayRec::Clone() const {
  auto* copy = new TVerseDisplayRec();
  copy->Assign(*this);
  return copy;
}

void TVerseDisplayRec::ApplyColorCodes(int16_t text, int16_t hits, int16_t ref, int16_t pane) {
  RGBColor c;
  if (text != kNoColorCode) {
    GetColorCodeRGB(text, c);
    SetTextColor(c);
  }
  if (hits != kNoColorCode) {
    GetColorCodeRGB(hits, c);
    SetHitsColor(c);
  }
  if (ref != kNoColorCode) {
    GetColorCodeRGB(ref, c);
    SetRefColor(c);
  }
  if (pane != kNoTintCode) {
    GetBkgrTintRGB(pane, c);
    SetPaneColor(c);
  }
}

void TVerseDisplayRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version == 0) {
    ReadVersion0(buffer, pos, swap);
  } else if (version == 1) {
    ReadVersion1(buffer, pos, swap);
  } else {
    ReadFromBuffer(buffer, pos, swap);
  }
}

void TVerseDisplayRec::WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos,
                                            bool swap) const {
  if (version == 1) {
    WriteVersion1(buffer, pos, swap);
  } else {
    WriteToBuffer(buffer, pos, swap);
  }
}

void TVerseDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  for (int16_t* field : {&size, &refsize, &versedisplay, &refdisplay, &refsuperscript, &leading, &columnwidth}) {
    BufGetInt16(buffer, swap, *field, pos);
  }
  TColorCodes codes;
  ReadColorCodes(buffer, swap, pos, codes);
  GetStyleByte(buffer, refstyle, pos);
  GetStyleByte(buffer, hitsstyle, pos);
  ReadActiveColors(buffer, swap, pos, *this);
  BufGetPString(buffer, kFontField, font, pos);
  BufGetPString(buffer, kFontField, reffont, pos);
  BufGetPString(buffer, kFontField, amplifyoverride, pos);
  SkipBytes(pos, kFontField);
  for (bool TPaneDisplayRec::*flag : kCurrentLayoutFlags) BufGetBoolean(buffer, this->*flag, pos);
  SkipBytes(pos, 1 + 30 * 4);
  ApplyColorCodes(codes.text, codes.hits, codes.ref, codes.pane);
}

void TVerseDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  for (int16_t field : {size, refsize, versedisplay, refdisplay, refsuperscript, leading, columnwidth}) {
    BufPutInt16(buffer, field, swap, pos);
  }
  WriteConstantCodes(buffer, swap, pos);
  PutStyleByte(buffer, refstyle, pos);
  PutStyleByte(buffer, hitsstyle, pos);
  WriteActiveColors(buffer, swap, pos, *this);
  BufPutPString(buffer, font, kFontField, pos);
  BufPutPString(buffer, reffont, kFontField, pos);
  BufPutPString(buffer, amplifyoverride, kFontField, pos);
  BufPutPString(buffer, std::string(), kFontField, pos);
  for (bool TPaneDisplayRec::*flag : kCurrentLayoutFlags) BufPutBoolean(buffer, this->*flag, pos);
  PutZeroBytes(buffer, 1 + 30 * 4, pos);
}

void TVerseDisplayRec::ReadVersion1(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kFontField, font, pos);
  BufGetPString(buffer, kFontField, reffont, pos);
  for (int16_t* field : {&size, &refsize, &versedisplay, &refdisplay}) BufGetInt16(buffer, swap, *field, pos);
  TColorCodes codes;
  ReadColorCodes(buffer, swap, pos, codes);
  BufGetInt16(buffer, swap, refsuperscript, pos);
  BufGetBoolean(buffer, decimaldivider, pos);
  BufGetBoolean(buffer, nativebookname, pos);
  BufGetInt16(buffer, swap, leading, pos);
  BufGetBoolean(buffer, suppresssuperscripts, pos);
  BufGetBoolean(buffer, removegkhebspaces, pos);
  ReadActiveColors(buffer, swap, pos, *this);
  BufGetBoolean(buffer, pageturning, pos);
  BufGetBoolean(buffer, useversionforalign, pos);
  BufGetBoolean(buffer, hideemptyalign, pos);
  SkipBytes(pos, 1);
  BufGetBoolean(buffer, hideversehilite, pos);
  BufGetBoolean(buffer, hidewordhilite, pos);
  BufGetBoolean(buffer, hideredletter, pos);
  BufGetBoolean(buffer, disablepoetry, pos);
  GetStyleByte(buffer, refstyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, columnwidth, pos);
  GetStyleByte(buffer, hitsstyle, pos);
  BufGetBoolean(buffer, showbkabbrev, pos);
  BufGetBoolean(buffer, showtextinref, pos);
  SkipBytes(pos, 1);
  ApplyColorCodes(codes.text, codes.hits, codes.ref, codes.pane);
}

void TVerseDisplayRec::WriteVersion1(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, font, kFontField, pos);
  BufPutPString(buffer, reffont, kFontField, pos);
  for (int16_t field : {size, refsize, versedisplay, refdisplay}) BufPutInt16(buffer, field, swap, pos);
  WriteConstantCodes(buffer, swap, pos);
  BufPutInt16(buffer, refsuperscript, swap, pos);
  BufPutBoolean(buffer, decimaldivider, pos);
  BufPutBoolean(buffer, nativebookname, pos);
  BufPutInt16(buffer, leading, swap, pos);
  BufPutBoolean(buffer, suppresssuperscripts, pos);
  BufPutBoolean(buffer, removegkhebspaces, pos);
  WriteActiveColors(buffer, swap, pos, *this);
  BufPutBoolean(buffer, pageturning, pos);
  BufPutBoolean(buffer, useversionforalign, pos);
  BufPutBoolean(buffer, hideemptyalign, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutBoolean(buffer, hideversehilite, pos);
  BufPutBoolean(buffer, hidewordhilite, pos);
  BufPutBoolean(buffer, hideredletter, pos);
  BufPutBoolean(buffer, disablepoetry, pos);
  PutStyleByte(buffer, refstyle, pos);
  PutZeroBytes(buffer, 1, pos);
  BufPutInt16(buffer, columnwidth, swap, pos);
  PutStyleByte(buffer, hitsstyle, pos);
  BufPutBoolean(buffer, showbkabbrev, pos);
  BufPutBoolean(buffer, showtextinref, pos);
  PutZeroBytes(buffer, 1, pos);
}

void TVerseDisplayRec::ReadVersion0(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kFontField, font, pos);
  BufGetPString(buffer, kFontField, reffont, pos);
  for (int16_t* field : {&size, &refsize, &versedisplay, &refdisplay}) BufGetInt16(buffer, swap, *field, pos);
  // The oldest layout has codes only; each sets its colour as it is read.
  RGBColor c;
  int16_t code = 0;
  if (BufGetInt16(buffer, swap, code, pos)) {
    GetColorCodeRGB(code, c);
    SetTextColor(c);
  }
  if (BufGetInt16(buffer, swap, code, pos)) {
    GetColorCodeRGB(code, c);
    SetHitsColor(c);
  }
  if (BufGetInt16(buffer, swap, code, pos)) {
    GetColorCodeRGB(code, c);
    SetRefColor(c);
  }
  if (BufGetInt16(buffer, swap, code, pos)) {
    GetBkgrTintRGB(code, c);
    SetPaneColor(c);
  }
  BufGetInt16(buffer, swap, refsuperscript, pos);
  SkipBytes(pos, 2 + 9 * 4 + 2);
  BufGetBoolean(buffer, showbkabbrev, pos);
  BufGetBoolean(buffer, showtextinref, pos);
}

TDictionary* TVerseDisplayRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  PutKeyedFields<TPaneDisplayRec>(*this, kVerseKeys, dict);
  for (const TColorKey& k : kVerseColorKeys) {
    SetDictionaryColor(dict, k.key, (k.night ? nightColors : dayColors).*k.color);
  }
  return dict;
}

void TVerseDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadKeyedFields<TPaneDisplayRec>(*this, kVerseKeys, dict);

  // Older files keep a colour code beside the custom colour; a code wins.
  struct TCodeKey {
    const char16_t* customKey;
    const char16_t* codeKey;
    RGBColor TColorSet::*color;
    bool tint;
  };
  const TCodeKey dayKeys[] = {
      {u"textdisplay.customtextcolor", u"textdisplay.textcolor", &TColorSet::text, false},
      {u"textdisplay.customhitscolor", u"textdisplay.hitscolor", &TColorSet::hits, false},
      {u"textdisplay.customrefcolor", u"textdisplay.refcolor", &TColorSet::ref, false},
      {u"textdisplay.custompanecolor", u"textdisplay.panecolor", &TColorSet::pane, true},
  };
  for (const TCodeKey& k : dayKeys) {
    RGBColor& color = dayColors.*k.color;
    ReadColorKey(dict, k.customKey, color);
    int32_t code = 0;
    if (!GetDictionaryLongIntOK(dict, k.codeKey, code)) continue;
    if (k.tint && code != kNoTintCode) {
      GetBkgrTintRGB(code, color);
    } else if (!k.tint && code != kNoColorCode) {
      GetColorCodeRGB(code, color);
    }
  }
  for (const TColorKey& k : kVerseColorKeys) {
    if (k.night) ReadColorKey(dict, k.key, nightColors.*k.color);
  }
}

bool TVerseDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  auto* o = dynamic_cast<const TVerseDisplayRec*>(other);
  if (o == nullptr) return false;
  DiffKeyedFields<TPaneDisplayRec>(*this, *o, kVerseKeys, diff);
  for (const TColorKey& k : kVerseColorKeys) {
    const TColorSet& mine = k.night ? nightColors : dayColors;
    const TColorSet& theirs = k.night ? o->nightColors : o->dayColors;
    PutColorIfDiffers(mine.*k.color, theirs.*k.color, k.key, diff);
  }
  return diff != nullptr;
}
