#include "panes/tagparse/cross_highlight.h"

#include <algorithm>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "modules/text/display_list.h"
#include "modules/text/language_rules.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/tagparse/key_numbers.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/verse_cache.h"
#include "platform/data/dictionary.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

TCrossGraphicHooks gCrossGraphicHooks;

THilitedWord::THilitedWord(TProtoPane* p, int32_t n, const int32_t* list) : pane(p) {
  // Only the words given are copied: the caller's array may be shorter than
  // the record's.
  const int32_t copied = list != nullptr ? std::clamp(n, 0, kMaxHilitedWords) : 0;
  std::copy(list, list + copied, words.begin());
  count = static_cast<int16_t>(copied);
}

bool SmallIntListContains(int16_t value, int32_t count, const int16_t* list) {
  return list != nullptr && count > 0 && std::find(list, list + count, value) != list + count;
}

bool LongIntListContains(int32_t value, int32_t count, const int32_t* list) {
  return list != nullptr && count > 0 && std::find(list, list + count, value) != list + count;
}

namespace {

enum ESide { kGreekSide, kHebrewSide };

bool ListHolds(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The outline lists of a pane: its text's when it has one, else its own.
bool PaneLists(TProtoPane* pane, TBWRectArray*& rects, TLongIntArray*& exact) {
  rects = nullptr;
  exact = nullptr;
  if (pane == nullptr) return false;
  if (TUserTextGrp* group = pane->GetPaneText()) {
    rects = group->fKeyNumberRects.get();
    exact = group->fEmphasizedRects.get();
  } else {
    rects = pane->fCrossRects;
    exact = pane->fCrossWords;
  }
  return rects != nullptr && exact != nullptr;
}

void InvalidatePaneText(TProtoPane* pane, const BWRect* r) {
  TQuorvaView* view = pane->GetView();
  if (view == nullptr) return;
  TControl* item = GetItemControl(view, kPaneTextItem);
  if (r == nullptr) {
    if (item != nullptr) item->Invalidate();
    return;
  }
  view->InvalidateRectF(*r);
  if (item != nullptr) item->InvalidateRectF(*r);
}

// The verse of the cached verse in the pane's reference list; 0 when the
// pane's list does not hold it.
int32_t VerseInPane(TTagParseManager& m, TProtoPane* pane) {
  TProtoRefList* from = nullptr;
  TProtoRefList* to = nullptr;
  if (TProtoPane* cached = m.fCachedPane.get()) cached->GetRefList(from);
  pane->GetRefList(to);
  if (from == nullptr || to == nullptr || from == to) return m.fVerse;
  int32_t index = 0;
  return to->FindRef(index, from->RefAt(m.fVerse)) ? index : 0;
}

// The verse of the pane's text for a verse of its list; 0 when it has none.
int32_t AbsVerseOf(TProtoPane* pane, int32_t verse) {
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  int32_t absVerse = list != nullptr ? static_cast<int32_t>(list->RefAt(verse)) : verse;
  bool converted = false;
  pane->ConvertReference(absVerse, converted);
  return converted ? absVerse : 0;
}

bool ReadWordCodes(TVersion& text, int32_t absVerse, int32_t part, TLongIntArray& codes, int32_t& count) {
  bool err = false;
  count = 0;
  codes.Clear();
  if (!text.fTextList) return false;
  text.fTextList->ReadEntryWords(absVerse, true, err, count, codes, part);
  if (err) count = 0;
  count = std::min(count, codes.Count());
  return !err;
}

bool ReadDisplayBytes(TVersion& text, int32_t absVerse, std::unique_ptr<TIntArray>& bytes, int32_t& count) {
  count = 0;
  if (!text.fDisplayList) return false;
  bool err = false;
  TIntArray* positions = bytes.release();
  text.fDisplayList->ReadEntryBytes(positions, text.fDisplayList->EntryOf(absVerse), err, count);
  bytes.reset(positions != nullptr ? positions : new TIntArray());
  count = err ? 0 : std::min(count, bytes->Count());
  return !err;
}

// Outlines words of the pane's verse (its list's verse). A word range is
// outlined once; exact, when given, names the exact matches.
void MarkWordsInPane(TProtoPane* pane, const std::vector<int32_t>* exact, const std::vector<int32_t>& words,
                     int32_t verse, const TVersion& text, const TIntArray& display, int32_t displayCount) {
  TText* element = nullptr;
  TUnitPositionRec position;
  TMultiText* row = nullptr;
  if (pane->GetPaneText() == nullptr || !FindUnitInPaneText(pane, pane->GetPaneText(), verse, element, position, &row) ||
      element == nullptr)
    return;
  const TIndexInfo* info = row != nullptr ? row->fIndex.get() : nullptr;
  const int32_t elementIndex = row != nullptr ? verse - row->fFirstVerse + 1 : 1;
  const std::string elementText = element->GetText();
  std::vector<int32_t> doneStarts;
  for (int32_t word : words) {
    // A damaged display index names no word past its end.
    if (word <= 0 || word > displayCount) continue;
    int32_t start = 0, end = 0, w = word;
    GetWordCharRange(info, elementIndex, text, display, end, start, w, &elementText);
    if (info == nullptr) {
      start += position.startChar;
      end += position.startChar;
    }
    if (end <= start || start < 0 || end > element->fLength || ListHolds(doneStarts, start)) continue;
    doneStarts.push_back(start);
    BWRect r{};
    element->GetLineRangeRect(start, end, false, r);
    r.bottom += 1;
    AddCrossHighlightRect(pane, r, exact != nullptr && !ListHolds(*exact, word));
  }
}

// The key texts of word n of the cached verse.
struct TWordKeys {
  std::string greek, hebrew;
  int32_t occurrence = 1;
  bool lexicalMode = false;  // the key is the word's own text
  std::string mainText;  // tagged texts only
  int32_t mainOccurrence = 0;
  bool Usable(ESide side) const {
    const std::string& key = side == kGreekSide ? greek : hebrew;
    return !key.empty() && key != "\\";
  }
};

TWordKeys KeysOfWord(TTagParseManager& m, const TVersion& text, int32_t n) {
  TWordKeys keys;
  if (text.fKeyNumbers) {
    int32_t offset = 0, parts = 0;
    std::string keyText;
    GetKeySideTexts(n, m.fWordCount, text, offset, keys.occurrence, parts, keyText, keys.hebrew, keys.greek,
                    *m.fTagCodes);
    return keys;
  }
  // The word's own text and which of its kind it is (diagrams match by it).
  const TLongIntArray& codes = *m.fWordCodes;
  const int32_t at = text.IsEndWordCode(codes.Get(n)) ? n + 1 : n;
  text.GetWordText(codes, 0, 0, at, false, keys.mainText);
  for (int32_t j = 1; j <= n; ++j)
    if (codes.Get(j) == codes.Get(n) && m.fLemmaCodes->Get(j) == m.fLemmaCodes->Get(n)) ++keys.mainOccurrence;
  keys.mainOccurrence = std::max(keys.mainOccurrence, 1);

  int32_t extra = 0, sameForm = 0, sameCode = 0;
  std::string key;
  CountLexicalFormOccurrence(n, m.fWordCount, text, extra, sameForm, sameCode, key, false, *m.fLemmaCodes);
  keys.occurrence = std::max(sameForm, 1);
  if (key.empty()) {
    // No lexical form: the word's own text, the n-th of its kind.
    key = keys.mainText;
    keys.occurrence = keys.mainOccurrence;
    keys.lexicalMode = true;
  }
  (text.fLang == kLangHebrew ? keys.hebrew : keys.greek) = key;
  return keys;
}

// Whether a text pane's text takes part in the side's pass.
bool TakesPart(const TVersion& other, ESide side) {
  if (other.fKeyNumbers) return true;
  if (!other.fTagged) return false;
  return side == kHebrewSide ? other.fLang == kLangHebrew : other.fLang != kLangHebrew;
}

std::vector<int32_t> ToVector(const TLongIntArray& codes, int32_t count) {
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= std::min(count, codes.Count()); ++i) out.push_back(codes.Get(i));
  return out;
}

// The words of the other text's verse that an installed word map pairs with
// the cached word; false when no map pairs the texts in that verse.
bool MapThroughWordMap(TTagParseManager& m, int32_t word, TVersion& other, int32_t absVerse,
                       std::vector<int32_t>& words) {
  TVersion* source = m.CachedText();
  if (source == nullptr || word <= 0) return false;
  bool found = false;
  std::vector<int32_t> positions;
  if (!MapWordBetweenTexts(source, &other, word, found, positions,
                           ToVector(*m.fOtherCodes, m.fOtherWordCount), ToVector(*m.fTagCodes, m.fWordCount), absVerse))
    return false;
  for (int32_t p : positions)
    if (p > 0 && p <= m.fOtherWordCount) words.push_back(p);
  return true;
}

// Finds and outlines the words of pane T's verse that match the key; the
// word numbers found, empty when none.
std::vector<int32_t> MarkMatchingWords(TTagParseManager& m, TProtoPane* target, TVersion& other, ESide side,
                                       const TWordKeys& keys, int32_t word) {
  std::vector<int32_t> words;
  const int32_t verse = VerseInPane(m, target);
  const int32_t absVerse = verse > 0 ? AbsVerseOf(target, verse) : 0;
  if (absVerse == 0) return words;
  int32_t count = 0, keyCount = 0, displayCount = 0;
  if (!ReadWordCodes(other, absVerse, 1, *m.fOtherCodes, count)) return words;
  // Key codes of a key-numbered text, else lexical forms (or the words
  // themselves when matching by text).
  const int32_t keyPart = other.fKeyNumbers ? 1 : (keys.lexicalMode ? 0 : 2);
  if (!ReadWordCodes(other, absVerse, keyPart, *m.fOtherKeyCodes, keyCount)) return words;
  if (!other.fKeyNumbers && !ReadWordCodes(other, absVerse, 2, *m.fOtherLemmaCodes, count)) return words;
  m.fOtherWordCount = other.fKeyNumbers ? keyCount : std::min({count, keyCount, m.fOtherCodes->Count()});
  if (!ReadDisplayBytes(other, absVerse, m.fOtherDisplayBytes, displayCount)) return words;
  const std::string& key = side == kGreekSide ? keys.greek : keys.hebrew;

  std::vector<int32_t> exact;
  if (MapThroughWordMap(m, word, other, absVerse, words)) {
    exact = words;
  } else if (keys.lexicalMode) {
    // The n-th word of the same text.
    int32_t seen = 0;
    for (int32_t j = 1; j <= m.fOtherWordCount; ++j) {
      std::string form;
      other.GetWordText(*m.fOtherKeyCodes, 0, 0, j, false, form);
      if (form == key && ++seen == keys.occurrence) {
        words.push_back(j);
        break;
      }
    }
    exact = words;
  } else {
    TKeyWordQuery query;
    query.module = &other;
    query.codes = m.fOtherKeyCodes.get();
    query.wordCount = m.fOtherWordCount;
    query.keyNumbered = other.fKeyNumbers;
    query.hebrew = side == kHebrewSide;
    query.occurrence = keys.occurrence;
    query.typed = key;
    TKeyWordHits hits;
    if (FindKeyWordsInVerse(query, hits)) words = hits.hits;
    exact = words;
    for (int32_t w : hits.outline)
      if (!ListHolds(words, w)) words.push_back(w);
  }
  if (words.size() > static_cast<size_t>(kMaxHilitedWords)) words.resize(kMaxHilitedWords);
  if (!words.empty())
    MarkWordsInPane(target, &exact, words, verse, other, *m.fOtherDisplayBytes, displayCount);
  return words;
}

bool Suppressed(const SettingRec& rec) { return GetBoolSetting(rec); }

void SecondLevel(TTagParseManager& m, TCrossPass& pass, bool repeat) {
  while (!pass.found.empty()) {
    const THilitedWord record = pass.found.back();
    pass.found.pop_back();
    for (int32_t i = 0; i < record.count; ++i)
      CrossHighlightWord(m, pass, false, repeat, Point{}, record.words[static_cast<size_t>(i)], record.pane);
  }
}

// The verse of text `from` as a verse of the pane's text and its place in the
// pane's list (0 when the list does not hold it).
bool VerseForPane(const TVersion* from, int32_t absVerse, TProtoPane* pane, int32_t& paneAbs, int32_t& index) {
  paneAbs = absVerse;
  index = 0;
  TVersion* to = TextOf(pane->fModule);
  if (from == nullptr || to == nullptr) return false;
  if (from != to) {
    const TVsMatch* match = to->fVsMatch ? to->fVsMatch.get() : to->fVsMatch2.get();
    bool converted = false;
    ConvertVerse(from->fVsMatch.get(), paneAbs, to->fVsTable.get(), match, converted);
    if (!converted || paneAbs == 0) return false;
  }
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (list == nullptr) {
    index = paneAbs;
    return true;
  }
  return list->FindRef(index, paneAbs) && index > 0;
}

// Outlines a word in a graphic pane through the pane's own element search.
bool MarkGraphicWord(TProtoPane* pane, int32_t word, const std::string& form, int32_t occurrence, int32_t verse) {
  std::vector<BWRect> rects;
  if (gCrossGraphicHooks.findWordRects == nullptr ||
      !gCrossGraphicHooks.findWordRects(pane, word, form, occurrence, verse, rects) || rects.empty())
    return false;
  for (const BWRect& r : rects) AddCrossHighlightRect(pane, r, false);
  if (TQuorvaView* view = pane->GetView()) view->Invalidate();
  return true;
}

// Whether a graphic pane takes part for a word of text M.
bool GraphicTakesPart(TProtoPane* pane, const TVersion& text) {
  TVersion* shown = TextOf(pane->fModule);
  if (shown == &text) return true;
  switch (PaneKindOf(pane)) {
    case kDiagramPane:
      return shown != nullptr && shown->fTagged && shown->fLang == text.fLang;
    case kAlignmentPane:
      return pane->UsesModule(text.GetModuleName());
    default:
      return false;
  }
}

void FromGraphicPane(TTagParseManager& m, TCrossPass& pass, bool top, bool repeat, Point point, TProtoPane* source) {
  const int32_t kind = PaneKindOf(source);
  TDictionary* answer = nullptr;
  NewDictionary(answer);
  if (gCrossGraphicHooks.describeElement != nullptr)
    gCrossGraphicHooks.describeElement(source, point, answer);
  else if (TQuorvaView* view = source->GetView())
    view->UpdateInstantDetails(nullptr, nullptr, PackDetailsPoint(point), answer);

  int32_t wordNum = 0, verse = 0;
  std::string wordText;
  bool isNew = false;
  GetDictionaryLongIntOK(answer, kCrossWordNumKey, wordNum);
  GetDictionaryLongIntOK(answer, kCrossVerseNumKey, verse);
  TVersion* text = TextOf(source->fModule);
  if (kind == kDiagramPane) {
    int32_t diagramVerse = 0;
    if (GetDictionaryLongIntOK(answer, kDiagramVerseKey, diagramVerse)) verse = diagramVerse - 32767;
    GetDictionaryStringOK(answer, kDiagramInflectKey, wordText);
    isNew = wordText != m.fLastWordText;
  } else if (kind == kAlignmentPane) {
    if (wordNum != 0) {
      TObj* given = nullptr;
      TVersion* givenText = GetDictionaryObjectOK(answer, kCrossVersionKey, given) ? dynamic_cast<TVersion*>(given) : nullptr;
      isNew = (givenText != nullptr || text != nullptr) && wordNum != source->fLastCrossWord;
      // The pane matches the text of the word it last showed.
      if (isNew && givenText != nullptr) source->fModule = text = givenText;
    } else {
      isNew = source->fLastCrossWord != 0;
    }
  } else {
    isNew = wordNum != source->fLastCrossWord;
  }
  if (isNew && top && !repeat) {
    ClearCrossHighlights();
    source->fLastCrossWord = wordNum;
    m.fLastWordText = wordText;
  }
  std::vector<int32_t> words;
  if (kind != kDiagramPane) {
    int32_t count = 0;
    const TLongIntArray* list = nullptr;
    TLongIntArray* referenced = nullptr;
    if (auto* copied = dynamic_cast<TDictLongIntArray*>(FindDictionaryValue(answer, kCrossWordsKey)))
      list = copied->fArray.get();
    else if (GetDictionaryIntArrayRefOK(answer, kCrossWordsKey, referenced))
      list = referenced;
    if (GetDictionaryLongIntOK(answer, kCrossWordCountKey, count) && list != nullptr)
      for (int32_t i = 1; i <= std::min({count, list->Count(), kMaxHilitedWords}); ++i) words.push_back(list->Get(i));
  }
  int32_t wordOrder = 1;
  GetDictionaryLongIntOK(answer, kDiagramWordOrderKey, wordOrder);
  // Only the dictionary: what it references (the alignment's text) is not ours.
  FreeDictionary(answer);
  const bool hasWords = kind == kDiagramPane ? !wordText.empty() : !words.empty();
  if (!isNew || !hasWords || text == nullptr) return;

  if (!Suppressed(kSettingSuppressCrossHiliting)) {
    for (size_t i = 0; i < pass.panes.size(); ++i) {
      TProtoPane* target = pass.panes[i];
      std::vector<int32_t>& outlined = pass.outlined[i];
      if (target == source || ListHolds(outlined, 0)) continue;
      if (kind != kDiagramPane &&
          std::all_of(words.begin(), words.end(), [&](int32_t w) { return ListHolds(outlined, w); }))
        continue;
      if (IsGraphicPane(target) || IsHorizToolPane(target) || IsHorizNotesPane(target) ||
          PaneKindOf(target) == kInfoPane)
        continue;
      TVersion* other = TextOf(target->fModule);
      if (other == nullptr) continue;
      if (kind == kDiagramPane ? !(other->fTagged && other->fLang == text->fLang) : other != text) continue;
      int32_t paneAbs = 0, index = 0;
      if (!VerseForPane(text, verse, target, paneAbs, index)) continue;
      if (m.IsVerseCacheStale(target, index)) {
        bool ok = false;
        m.LoadVerseCache(target, index, ok);
        if (!ok) continue;
      }
      std::vector<int32_t> marked = words;
      if (kind == kDiagramPane) {
        // The n-th word of the verse with the diagram's inflected form.
        marked.clear();
        int32_t seen = 0;
        for (int32_t w = 1; w <= m.fWordCount && marked.empty(); ++w) {
          std::string form;
          other->GetWordTextAt(*m.fWordCodes, 0, 0, w, false, form);
          if (form == wordText && ++seen >= std::max(wordOrder, 1)) marked.push_back(w);
        }
        if (marked.empty()) continue;
      }
      MarkWordsInPane(target, nullptr, marked, index, *other, *m.fDisplayIndex, m.fDisplayCount);
      outlined.push_back(wordNum);
      if (top) pass.found.emplace_back(target, static_cast<int32_t>(marked.size()), marked.data());
    }
  }
  if (top) SecondLevel(m, pass, repeat);
}

void FromTextPane(TTagParseManager& m, TCrossPass& pass, bool top, bool repeat, int32_t n, TProtoPane* source) {
  if (!top) {
    // The verse of the pane a word was found in becomes the cached one.
    int32_t verse = VerseInPane(m, source);
    if (verse <= 0) return;
    if (m.IsVerseCacheStale(source, verse)) {
      bool ok = false;
      m.LoadVerseCache(source, verse, ok);
      if (!ok) return;
    }
  }
  TVersion* text = TextOf(source->fModule);
  if (text == nullptr || m.CachedText() != text || n <= 0 || n > m.fWordCount) {
    if (top && !repeat) {
      ClearCrossHighlights();
      source->fLastCrossWord = n;
    }
    return;
  }
  const TWordKeys keys = KeysOfWord(m, *text, n);
  if (!repeat) {
    if (top) {
      ClearCrossHighlights();
      source->fLastCrossWord = n;
    }
    TProtoPaneDoc* doc = source->GetDoc();
    const bool off = (doc != nullptr && doc->GetZoomedPane() != nullptr) || Suppressed(kSettingSuppressCrossHiliting);
    for (ESide side : {kGreekSide, kHebrewSide}) {
      if (off || !keys.Usable(side)) continue;
      for (size_t i = 0; i < pass.panes.size(); ++i) {
        TProtoPane* target = pass.panes[i];
        std::vector<int32_t>& outlined = pass.outlined[i];
        if (target == source || ListHolds(outlined, 0) || ListHolds(outlined, n)) continue;
        if (IsGraphicPane(target)) {
          int32_t paneAbs = 0, index = 0;
          const bool diagram = PaneKindOf(target) == kDiagramPane && !keys.mainText.empty();
          const std::string& form = diagram ? keys.mainText : side == kGreekSide ? keys.greek : keys.hebrew;
          const int32_t occurrence = diagram ? keys.mainOccurrence : keys.occurrence;
          if (!GraphicTakesPart(target, *text) || !VerseForPane(text, m.fAbsVerse, target, paneAbs, index) ||
              !MarkGraphicWord(target, n, form, occurrence, paneAbs))
            continue;
          outlined.push_back(n);
          if (top) pass.found.emplace_back(target, 1, &n);
          continue;
        }
        if (PaneKindOf(target) == kInfoPane || IsHorizNotesPane(target)) continue;
        if (IsHorizToolPane(target)) {
          outlined.push_back(n);
          continue;
        }
        TVersion* other = TextOf(target->fModule);
        if (other == nullptr || !TakesPart(*other, side)) continue;
        const std::vector<int32_t> words = MarkMatchingWords(m, target, *other, side, keys, n);
        if (words.empty()) continue;
        outlined.push_back(n);
        if (top) pass.found.emplace_back(target, static_cast<int32_t>(words.size()), words.data());
      }
    }
  }
  if (top && !Suppressed(kSettingSuppressSourceHiliting) &&
      (keys.Usable(kGreekSide) || keys.Usable(kHebrewSide))) {
    int32_t verse = VerseInPane(m, source);
    MarkWordsInPane(source, nullptr, {n}, verse, *text, *m.fDisplayIndex, m.fDisplayCount);
  }
  if (top) SecondLevel(m, pass, repeat);
}

}  // namespace

void AddCrossHighlightRect(TProtoPane* pane, const BWRect& r, bool notExact) {
  TBWRectArray* rects = nullptr;
  TLongIntArray* exact = nullptr;
  if (!PaneLists(pane, rects, exact)) return;
  int32_t position = 0;
  if (!rects->Find(r, 0, position) || position < 1) {
    rects->Add(r);
    position = rects->GetCount();
  }
  if (!notExact && !exact->Contains(position)) exact->Add(position);
  const BWRect grown{r.left - 1, r.right + 1, r.top - 1, r.bottom + 1};
  InvalidatePaneText(pane, &grown);
}

void CollectCrossPanes(TProtoPane* source, TCrossPass& pass) {
  pass = TCrossPass();
  TProtoPaneDoc* first = source != nullptr ? source->GetDoc() : nullptr;
  if (first == nullptr) return;
  std::vector<TEntryDoc*> docs;
  std::vector<TEntryDoc*> stack{first};
  while (!stack.empty()) {
    TEntryDoc* doc = stack.back();
    stack.pop_back();
    if (doc == nullptr || std::find(docs.begin(), docs.end(), doc) != docs.end()) continue;
    docs.push_back(doc);
    // Depth first, in list order.
    for (int32_t k = doc->LinkCount(); k >= 1; --k) stack.push_back(doc->LinkedDoc(k));
  }
  for (TEntryDoc* doc : docs) {
    auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(doc);
    if (paneDoc == nullptr || !paneDoc->HasTextPanes()) continue;
    for (int32_t n = 1; n <= paneDoc->GetPaneCount(); ++n) {
      TProtoPane* pane = paneDoc->GetPane(n);
      if (pane == nullptr) continue;
      pass.panes.push_back(pane);
      pass.outlined.emplace_back();
      if (pane == source) pass.outlined.back().push_back(0);
    }
  }
}

void CrossHighlightFromPane(TTagParseManager& manager, int32_t word, TProtoPane* source, Point point, bool repeat) {
  manager.fParallelState.wordCount = 0;
  TCrossPass pass;
  CollectCrossPanes(source, pass);
  // The second level reads the verses of the panes the word was found in;
  // the source's verse is put back so that the next move over the same word
  // reads nothing and keeps its details.
  int32_t verse = manager.fCachedPane.get() == source ? manager.fVerse : 0;
  const int32_t lastWord = manager.fLastWord;
  CrossHighlightWord(manager, pass, true, repeat, point, word, source);
  if (verse > 0 && source != nullptr && manager.IsVerseCacheStale(source, verse)) {
    bool ok = false;
    manager.LoadVerseCache(source, verse, ok);
    if (ok) manager.fLastWord = lastWord;
  }
}

void CrossHighlightWord(TTagParseManager& manager, TCrossPass& pass, bool top, bool repeat, Point point,
                        int32_t word, TProtoPane* source) {
  if (source == nullptr) return;
  const int32_t kind = PaneKindOf(source);
  if (kind == kInfoPane) return;
  if (IsGraphicPane(source)) {
    // Below the top level there is no point to ask the view about.
    if (top) FromGraphicPane(manager, pass, top, repeat, point, source);
    return;
  }
  FromTextPane(manager, pass, top, repeat, word, source);
}

void ClearCrossHighlights() {
  for (int32_t i = 1; i <= gPaneList.Count(); ++i) {
    TProtoPane* pane = gPaneList.Get(i);
    if (pane == nullptr) continue;
    if (TUserTextGrp* group = pane->GetPaneText()) {
      if (group->fKeyNumberRects->GetCount() > 0 || group->fEmphasizedRects->Count() > 0) {
        InvalidatePaneText(pane, nullptr);
        group->fKeyNumberRects->Clear();
        group->fEmphasizedRects->Clear();
      }
    } else if (pane->fCrossRects->GetCount() > 0 || pane->fCrossWords->Count() > 0) {
      if (TQuorvaView* view = pane->GetView()) view->Invalidate();
    }
    pane->fCrossRects->Clear();
    pane->fCrossWords->Clear();
    pane->fLastCrossWord = 0;
  }
}

void ClearAddNotePencils() {
  for (int32_t i = 1; i <= gPaneList.Count(); ++i) {
    TProtoPane* pane = gPaneList.Get(i);
    if (pane == nullptr) continue;
    if (pane->fPencilValue > 0 && pane->GetDoc() != nullptr) pane->GetDoc()->UpdateNavigation();
    pane->fPencilValue = 0;
    pane->fPencilValue2 = 0;
  }
}

TParallelStateBuilder gBuildParallelState = nullptr;

bool LoadParallelWordData(TTagParseManager& m, const std::string& word, TProtoVersion* module) {
  TProtoVersion* cached = m.fCachedModule.get();
  const int16_t language = cached != nullptr ? cached->fLang : 0;
  bool changed = false;
  if (m.fParallelModule.get() != cached || m.fParallelState.language != language) {
    m.fParallelState.Clear();
    m.fParallelState.language = language;
    changed = true;
  }
  if (module != nullptr) {
    const std::string name = module->GetModuleName();
    auto& caches = m.fModuleWordCaches;
    auto slot = std::find_if(caches.begin(), caches.end(), [&](const TModuleWordCache& c) {
      return c.name.empty() || EqualStr(c.name, name, true, true);
    });
    if (slot == caches.end()) slot = caches.end() - 1;
    // The name is compared too: a freed module's address may come back.
    if (slot->module != module || slot->name != name || slot->word != word) {
      *slot = TModuleWordCache();
      slot->module = module;
      slot->name = name;
      slot->word = word;
      changed = true;
    }
  }
  if (changed) {
    m.fParallelModule = cached;
    if (gBuildParallelState != nullptr) gBuildParallelState(m, module, word);
  }
  return changed;
}

void InstallCrossHighlightOps() {
  gTagParseOps.crossHighlightFromPane = &CrossHighlightFromPane;
  gTagParseOps.clearCrossHighlights = [](TTagParseManager&) { ClearCrossHighlights(); };
  gTagParseOps.crossHighlightGraphicPane = [](TTagParseManager& manager, TProtoPane* pane, Point point) {
    CrossHighlightFromPane(manager, 0, pane, point, false);
  };
}
