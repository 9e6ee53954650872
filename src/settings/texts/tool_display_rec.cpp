#include "settings/texts/tool_display_rec.h"

#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "settings/texts/pane_record_keys.h"

namespace {

constexpr int32_t kToolFontField = 32;

constexpr TPaneStringKey kToolStrings[] = {
    {u"tooldisplay.fontname", &TPaneDisplayRec::font},
    {u"tooldisplay.defaulthypername", &TPaneDisplayRec::defaulthypername},
    {u"tooldisplay.seconddefaulthypername", &TPaneDisplayRec::seconddefaulthypername},
};
constexpr TPaneInt16Key kToolInt16s[] = {
    {u"tooldisplay.fontsize", &TPaneDisplayRec::size},
    {u"tooldisplay.hyperpictdisplay", &TPaneDisplayRec::hyperpictdisplay},
    {u"tooldisplay.percentleading", &TPaneDisplayRec::leading},
    {u"tooldisplay.columnwidth", &TPaneDisplayRec::columnwidth},
};
constexpr TPaneInt8Key kToolInt8s[] = {
    {u"tooldisplay.hitsstyle", &TPaneDisplayRec::hitsstyle},
    {u"tooldisplay.hyperstyle", &TPaneDisplayRec::hyperstyle},
};
constexpr TPaneBoolKey kToolBools[] = {
    {u"tooldisplay.hidewdhilite", &TPaneDisplayRec::hidewordhilite},
    {u"tooldisplay.hidepagenumbers", &TPaneDisplayRec::hidepagenumbers},
    {u"tooldisplay.pageturning", &TPaneDisplayRec::pageturning},
};
constexpr TPaneColorKey kToolColors[] = {
    {u"tooldisplay.customtextcolor", &TColorSet::text, false, u"tooldisplay.textcolor", false},
    {u"tooldisplay.customhitscolor", &TColorSet::hits, false, u"tooldisplay.hitscolor", false},
    {u"tooldisplay.customhypercolor", &TColorSet::hyper, false, u"tooldisplay.hypercolor", false},
    {u"tooldisplay.custompanecolor", &TColorSet::pane, false, u"tooldisplay.panecolor", true},
    {u"tooldisplay.nighttextcolor", &TColorSet::text, true, nullptr, false},
    {u"tooldisplay.nighthitscolor", &TColorSet::hits, true, nullptr, false},
    {u"tooldisplay.nighthypercolor", &TColorSet::hyper, true, nullptr, false},
    {u"tooldisplay.nightpanecolor", &TColorSet::pane, true, nullptr, false},
};
// Written between the Booleans and the colours, as a plain number.
const std::u16string kPageNumberColorKey = u"tooldisplay.custompagenumbercolor";

constexpr TPaneKeyTables kToolKeys = {kToolStrings, 3, kToolInt16s, 4, kToolInt8s, 2, kToolBools, 3, kToolColors, 8};

}  // namespace

TRecord* THelpsDisplayRec::Clone() const {
  auto* copy = new THelpsDisplayRec();
  copy->Assign(*this);
  return copy;
}

void THelpsDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int16_t text = kPaneNoColorCode, hits = kPaneNoColorCode, hyper = kPaneNoColorCode, pane = kPaneNoTintCode;
  BufGetPString(buffer, kToolFontField, font, pos);
  BufGetPString(buffer, kToolFontField, defaulthypername, pos);
  BufGetPString(buffer, kToolFontField, seconddefaulthypername, pos);
  BufGetInt16(buffer, swap, size, pos);
  BufGetInt16(buffer, swap, text, pos);
  BufGetInt16(buffer, swap, hits, pos);
  BufGetInt16(buffer, swap, hyper, pos);
  BufGetInt16(buffer, swap, hyperpictdisplay, pos);
  GetStyleByte(buffer, hitsstyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, pane, pos);
  GetStyleByte(buffer, hyperstyle, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, leading, pos);
  BufGetBoolean(buffer, hidewordhilite, pos);
  BufGetBoolean(buffer, hidepagenumbers, pos);
  TColorSet& set = ActiveColors();
  BufGetRGBColor(buffer, swap, set.text, pos);
  BufGetRGBColor(buffer, swap, set.hits, pos);
  BufGetRGBColor(buffer, swap, set.hyper, pos);
  BufGetRGBColor(buffer, swap, set.pane, pos);
  BufGetInt16(buffer, swap, custompagenumbercolor, pos);
  BufGetBoolean(buffer, pageturning, pos);
  SkipBytes(pos, 1);
  BufGetInt16(buffer, swap, columnwidth, pos);
  SkipBytes(pos, 6);
  ApplyStoredColorCode(*this, &TColorSet::text, text, false);
  ApplyStoredColorCode(*this, &TColorSet::hits, hits, false);
  ApplyStoredColorCode(*this, &TColorSet::hyper, hyper, false);
  ApplyStoredColorCode(*this, &TColorSet::pane, pane, true);
}

void THelpsDisplayRec::ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) {
  if (version != 0) {
    ReadFromBuffer(buffer, pos, swap);
    return;
  }
  BufGetPString(buffer, kToolFontField, font, pos);
  BufGetPString(buffer, kToolFontField, defaulthypername, pos);
  BufGetInt16(buffer, swap, size, pos);
  // The oldest layout knew only codes; each one read becomes its colour.
  for (RGBColor TColorSet::*color : {&TColorSet::text, &TColorSet::hits, &TColorSet::hyper}) {
    int16_t code = 0;
    if (BufGetInt16(buffer, swap, code, pos)) {
      RGBColor c;
      GetColorCodeRGB(code, c);
      ActiveColors().*color = c;
    }
  }
  BufGetInt16(buffer, swap, hyperpictdisplay, pos);
  GetStyleByte(buffer, hitsstyle, pos);
  SkipBytes(pos, 3);
  GetStyleByte(buffer, hyperstyle, pos);
  SkipBytes(pos, 1 + 40);
}

void THelpsDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, font, kToolFontField, pos);
  BufPutPString(buffer, defaulthypername, kToolFontField, pos);
  BufPutPString(buffer, seconddefaulthypername, kToolFontField, pos);
  BufPutInt16(buffer, size, swap, pos);
  for (int i = 0; i < 3; ++i) BufPutInt16(buffer, kPaneNoColorCode, swap, pos);
  BufPutInt16(buffer, hyperpictdisplay, swap, pos);
  PutStyleByte(buffer, hitsstyle, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt16(buffer, kPaneNoTintCode, swap, pos);
  PutStyleByte(buffer, hyperstyle, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt16(buffer, leading, swap, pos);
  BufPutBoolean(buffer, hidewordhilite, pos);
  BufPutBoolean(buffer, hidepagenumbers, pos);
  const TColorSet& set = ActiveColors();
  BufPutRGBColor(buffer, set.text, swap, pos);
  BufPutRGBColor(buffer, set.hits, swap, pos);
  BufPutRGBColor(buffer, set.hyper, swap, pos);
  BufPutRGBColor(buffer, set.pane, swap, pos);
  BufPutInt16(buffer, custompagenumbercolor, swap, pos);
  BufPutBoolean(buffer, pageturning, pos);
  BufPutByte(buffer, 0, pos);
  BufPutInt16(buffer, columnwidth, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  PutZeroBytes(buffer, 4, pos);
}

TDictionary* THelpsDisplayRec::ToDictionary() const {
  TDictionary* dict = PaneToDictionary(*this, kToolKeys);
  SetDictionaryLongInt(dict, kPageNumberColorKey, custompagenumbercolor);
  return dict;
}

void THelpsDisplayRec::FromDictionary(const TDictionary* dict) {
  PaneFromDictionary(*this, dict, kToolKeys);
  ReadInt16Key(dict, kPageNumberColorKey, custompagenumbercolor);
}

bool THelpsDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  const auto* o = dynamic_cast<const THelpsDisplayRec*>(other);
  if (o == nullptr) return false;
  PaneDiffersFrom(*this, *o, kToolKeys, diff);
  PutLongIntIfDiffers(custompagenumbercolor, o->custompagenumbercolor, kPageNumberColorKey, diff);
  return diff != nullptr;
}
