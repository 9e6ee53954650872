#include "settings/texts/parallel_display_rec.h"

#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/records/record_padding.h"

namespace {

const std::u16string kDomain = u"paralleldisplay.defaultdomain";
const std::u16string kPanes = u"paralleldisplay.numpanes";
const std::u16string kText = u"paralleldisplay.defaulttext";
const std::u16string kNtText = u"paralleldisplay.ntdefaulttext";
const std::u16string kText2 = u"paralleldisplay.default2text";
const std::u16string kNtText2 = u"paralleldisplay.ntdefault2text";
const std::u16string kSync = u"paralleldisplay.syncscroll";
const std::u16string kAdd = u"paralleldisplay.addtext";

constexpr int32_t kParallelNameField = 32;
constexpr int32_t kLibraryEntrySize = 12;

}  // namespace

void TParallelDisplayRec::Assign(const TParallelDisplayRec& other) {
  defaultdomain = other.defaultdomain;
  numpanes = other.numpanes;
  defaulttext = other.defaulttext;
  ntdefaulttext = other.ntdefaulttext;
  default2text = other.default2text;
  ntdefault2text = other.ntdefault2text;
  syncscroll = other.syncscroll;
  addtext = other.addtext;
}

TRecord* TParallelDisplayRec::Clone() const {
  auto* copy = new TParallelDisplayRec();
  copy->Assign(*this);
  return copy;
}

void TParallelDisplayRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kParallelNameField, defaulttext, pos);
  BufGetPString(buffer, kParallelNameField, ntdefaulttext, pos);
  BufGetInt16(buffer, swap, defaultdomain, pos);
  BufGetInt16(buffer, swap, numpanes, pos);
  SkipBytes(pos, 2);
  BufGetBoolean(buffer, syncscroll, pos);
  BufGetBoolean(buffer, addtext, pos);
  SkipBytes(pos, kLibraryEntrySize + 256);
  BufGetPString(buffer, kParallelNameField, default2text, pos);
  BufGetPString(buffer, kParallelNameField, ntdefault2text, pos);
  SkipBytes(pos, 56);
}

void TParallelDisplayRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, defaulttext, kParallelNameField, pos);
  BufPutPString(buffer, ntdefaulttext, kParallelNameField, pos);
  BufPutInt16(buffer, defaultdomain, swap, pos);
  BufPutInt16(buffer, numpanes, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutBoolean(buffer, syncscroll, pos);
  BufPutBoolean(buffer, addtext, pos);
  pos += kLibraryEntrySize;
  PutZeroBytes(buffer, 256, pos);
  BufPutPString(buffer, default2text, kParallelNameField, pos);
  BufPutPString(buffer, ntdefault2text, kParallelNameField, pos);
  PutZeroBytes(buffer, 4 * 14, pos);
}

TDictionary* TParallelDisplayRec::ToDictionary() const {
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  SetDictionaryLongInt(dict, kDomain, defaultdomain);
  SetDictionaryLongInt(dict, kPanes, numpanes);
  PutMacStringKey(dict, kText, defaulttext);
  PutMacStringKey(dict, kNtText, ntdefaulttext);
  PutMacStringKey(dict, kText2, default2text);
  PutMacStringKey(dict, kNtText2, ntdefault2text);
  SetDictionaryBoolean(dict, kSync, syncscroll);
  SetDictionaryBoolean(dict, kAdd, addtext);
  return dict;
}

void TParallelDisplayRec::FromDictionary(const TDictionary* dict) {
  ReadInt16Key(dict, kDomain, defaultdomain);
  ReadInt16Key(dict, kPanes, numpanes);
  ReadMacStringKey(dict, kText, defaulttext);
  ReadMacStringKey(dict, kNtText, ntdefaulttext);
  ReadMacStringKey(dict, kText2, default2text);
  ReadMacStringKey(dict, kNtText2, ntdefault2text);
  ReadBooleanKey(dict, kSync, syncscroll);
  ReadBooleanKey(dict, kAdd, addtext);
}

bool TParallelDisplayRec::DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const {
  diff = nullptr;
  const auto* o = dynamic_cast<const TParallelDisplayRec*>(other);
  if (o == nullptr) return false;
  PutLongIntIfDiffers(defaultdomain, o->defaultdomain, kDomain, diff);
  PutLongIntIfDiffers(numpanes, o->numpanes, kPanes, diff);
  PutMacStringIfDiffers(defaulttext, o->defaulttext, kText, diff);
  PutMacStringIfDiffers(ntdefaulttext, o->ntdefaulttext, kNtText, diff);
  PutMacStringIfDiffers(default2text, o->default2text, kText2, diff);
  PutMacStringIfDiffers(ntdefault2text, o->ntdefault2text, kNtText2, diff);
  PutBooleanIfDiffers(syncscroll, o->syncscroll, kSync, diff);
  PutBooleanIfDiffers(addtext, o->addtext, kAdd, diff);
  return diff != nullptr;
}
