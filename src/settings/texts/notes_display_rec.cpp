#include "settings/texts/notes_display_rec.h"

#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"
#include "settings/texts/pane_record_keys.h"

namespace {

constexpr int32_t kNotesFontField = 32;

constexpr TPaneStringKey kStrings[] = {
    {u"notesdisplay.fontname", &TPaneDisplayRec::font},
    {u"notesdisplay.reffontname", &TPaneDisplayRec::reffont},
    {u"notesdisplay.defaulthypername", &TPaneDisplayRec::defaulthypername},
    {u"notesdisplay.seconddefaulthypername", &TPaneDisplayRec::seconddefaulthypername},
};
constexpr TPaneInt16Key kInt16s[] = {
    {u"notesdisplay.fontsize", &TPaneDisplayRec::size},
    {u"notesdisplay.reffontsize", &TPaneDisplayRec::refsize},
    {u"notesdisplay.hyperpictdisplay", &TPaneDisplayRec::hyperpictdisplay},
    {u"notesdisplay.refdisplay", &TPaneDisplayRec::refdisplay},
    {u"notesdisplay.refsuperscriptoffset", &TPaneDisplayRec::refsuperscript},
    {u"notesdisplay.percentleading", &TPaneDisplayRec::leading},
    {u"notesdisplay.sizeoffset", &TPaneDisplayRec::sizeoffset},
    {u"notesdisplay.columnwidth", &TPaneDisplayRec::columnwidth},
};
constexpr TPaneInt8Key kInt8s[] = {
    {u"notesdisplay.hitsstyle", &TPaneDisplayRec::hitsstyle},
    {u"notesdisplay.refstyle", &TPaneDisplayRec::refstyle},
    {u"notesdisplay.hyperstyle", &TPaneDisplayRec::hyperstyle},
};
constexpr TPaneBoolKey kBools[] = {
    {u"notesdisplay.standardizefontsandcolors", &TPaneDisplayRec::standardizefontsandcolors},
    {u"notesdisplay.pageturning", &TPaneDisplayRec::pageturning},
};
constexpr TPaneColorKey kColors[] = {
    {u"notesdisplay.customtextcolor", &TColorSet::text, false, u"notesdisplay.textcolor", false},
    {u"notesdisplay.customhitscolor", &TColorSet::hits, false, u"notesdisplay.hitscolor", false},
    {u"notesdisplay.customrefcolor", &TColorSet::ref, false, u"notesdisplay.refcolor", false},
    {u"notesdisplay.customhypercolor", &TColorSet::hyper, false, u"notesdisplay.hypercolor", false},
    {u"notesdisplay.custompanecolor", &TColorSet::pane, false, u"notesdisplay.panecolor", true},
    {u"notesdisplay.nighttextcolor", &TColorSet::text, true, nullptr, false},
    {u"notesdisplay.nighthitscolor", &TColorSet::hits, true, nullptr, false},
    {u"notesdisplay.nightrefcolor", &TColorSet::ref, true, nullptr, false},
    {u"notesdisplay.nighthypercolor", &TColorSet::hyper, true, nullptr, false},
    {u"notesdisplay.nightpanecolor", &TColorSet::pane, true, nullptr, false},
};

constexpr TPaneKeyTables kKeys = {kStrings, 4, kInt16s, 8, kInt8s, 3, kBools, 2, kColors, 10};

// Style numbers sit in the low byte of a 16-bit field.
void GetStyleWord(TByteBuffer* buffer, bool swap, int8_t& field, int32_t& pos) {
  int16_t value = 0;
  if (BufGetInt16(buffer, swap, value, pos)) field = static_cast<int8_t>(value & 0xFF);
}

}  // namespace

TRecord* TNotesDisplayRec::Clone() const {
  auto* copy = new TNotesDisplayRec();
  copy->Assign(*this);
  return copy;
}

void TNotesDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  int16_t text = kPaneNoColorCode, hits = kPaneNoColorCode, ref = kPaneNoColorCode, hyper = kPaneNoColorCode;
  int16_t pane = kPaneNoTintCode;
  BufGetPString(buffer, kNotesFontField, font, pos);
  BufGetPString(buffer, kNotesFontField, reffont, pos);
  BufGetPString(buffer, kNotesFontField, defaulthypername, pos);
  BufGetPString(buffer, kNotesFontField, seconddefaulthypername, pos);
  BufGetInt16(buffer, swap, size, pos);
  BufGetInt16(buffer, swap, refsize, pos);
  BufGetInt16(buffer, swap, hyperpictdisplay, pos);
  BufGetInt16(buffer, swap, refdisplay, pos);
  BufGetInt16(buffer, swap, text, pos);
  BufGetInt16(buffer, swap, hits, pos);
  BufGetInt16(buffer, swap, ref, pos);
  BufGetInt16(buffer, swap, hyper, pos);
  GetStyleWord(buffer, swap, hitsstyle, pos);
  GetStyleWord(buffer, swap, refstyle, pos);
  GetStyleWord(buffer, swap, hyperstyle, pos);
  BufGetInt16(buffer, swap, refsuperscript, pos);
  BufGetInt16(buffer, swap, pane, pos);
  BufGetInt16(buffer, swap, leading, pos);
  TColorSet& set = ActiveColors();
  BufGetRGBColor(buffer, swap, set.text, pos);
  BufGetRGBColor(buffer, swap, set.hits, pos);
  BufGetRGBColor(buffer, swap, set.ref, pos);
  BufGetRGBColor(buffer, swap, set.hyper, pos);
  BufGetRGBColor(buffer, swap, set.pane, pos);
  BufGetBoolean(buffer, standardizefontsandcolors, pos);
  BufGetBoolean(buffer, pageturning, pos);
  BufGetInt16(buffer, swap, sizeoffset, pos);
  BufGetInt16(buffer, swap, columnwidth, pos);
  SkipBytes(pos, 76);
  ApplyStoredColorCode(*this, &TColorSet::text, text, false);
  ApplyStoredColorCode(*this, &TColorSet::hits, hits, false);
  ApplyStoredColorCode(*this, &TColorSet::ref, ref, false);
  ApplyStoredColorCode(*this, &TColorSet::hyper, hyper, false);
  ApplyStoredColorCode(*this, &TColorSet::pane, pane, true);
}

void TNotesDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, font, kNotesFontField, pos);
  BufPutPString(buffer, reffont, kNotesFontField, pos);
  BufPutPString(buffer, defaulthypername, kNotesFontField, pos);
  BufPutPString(buffer, seconddefaulthypername, kNotesFontField, pos);
  for (int16_t v : {size, refsize, hyperpictdisplay, refdisplay}) BufPutInt16(buffer, v, swap, pos);
  for (int i = 0; i < 4; ++i) BufPutInt16(buffer, kPaneNoColorCode, swap, pos);
  for (int8_t style : {hitsstyle, refstyle, hyperstyle}) BufPutInt16(buffer, style, swap, pos);
  BufPutInt16(buffer, refsuperscript, swap, pos);
  BufPutInt16(buffer, kPaneNoTintCode, swap, pos);
  BufPutInt16(buffer, leading, swap, pos);
  const TColorSet& set = ActiveColors();
  for (const RGBColor* c : {&set.text, &set.hits, &set.ref, &set.hyper, &set.pane}) {
    BufPutRGBColor(buffer, *c, swap, pos);
  }
  BufPutBoolean(buffer, standardizefontsandcolors, pos);
  BufPutBoolean(buffer, pageturning, pos);
  BufPutInt16(buffer, sizeoffset, swap, pos);
  BufPutInt16(buffer, columnwidth, swap, pos);
  PutZeroBytes(buffer, 4 * 19, pos);
}

TDictionary* TNotesDisplayRec::ToDictionary() const { return PaneToDictionary(*this, kKeys); }

void TNotesDisplayRec::FromDictionary(const TDictionary* dict) { PaneFromDictionary(*this, dict, kKeys); }

bool TNotesDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  const auto* o = dynamic_cast<const TNotesDisplayRec*>(other);
  if (o == nullptr) return false;
  return PaneDiffersFrom(*this, *o, kKeys, diff);
}
