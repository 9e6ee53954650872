#include "panes/panetext/interlinear_data.h"

#include <algorithm>
#include <atomic>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "modules/interlinear/interlinear_lookup.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/words/syntax_word_info.h"
#include "panes/tagparse/key_numbers.h"
#include "panes/tagparse/syntax_labels.h"
#include "modules/text/words/word_forms.h"
#include "modules/wordmaps/lemma_lookup.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "panes/lookup/interlinear_setup.h"
#include "platform/text/string_lists.h"
#include "settings/lists/interlinear_sets.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"

namespace {

constexpr int16_t kRowLabelList = 1800;
constexpr int16_t kParsingLabelList = 9485;
constexpr int16_t kParsingLabelIndex = 6;
constexpr int16_t kParsingTable = 3;
// A damaged reference list must not send a build through millions of units.
constexpr int32_t kMaxUnitsPerBuild = 40000;

std::atomic<TInterlinearWordRangeProc> gWordRangeProc{nullptr};

bool IsRightToLeftInterlinear(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

void Trim(std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void CutAtSeparator(std::string& text, char separator) {
  const size_t at = text.find(separator);
  if (at != std::string::npos) text.resize(at);
}

// Word n (1-based) of a verse cut out of its bytes by the word-end table.
bool WordBytes(const TVerseWordInfo& info, int32_t n, int32_t& position, std::string& text) {
  const auto count = static_cast<int32_t>(info.wordEnds.size());
  if (n < 1 || n > count) return false;
  const auto size = static_cast<int32_t>(info.bytes.size());
  const int32_t end = std::clamp<int32_t>(info.wordEnds[static_cast<size_t>(n - 1)], 0, size);
  const int32_t start = n > 1 ? std::clamp<int32_t>(info.wordEnds[static_cast<size_t>(n - 2)], 0, size) : 0;
  if (end <= start) return false;
  text = info.bytes.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  const size_t lead = text.find_first_not_of(' ');
  position = start + static_cast<int32_t>(lead == std::string::npos ? 0 : lead);
  Trim(text);
  return !text.empty();
}

std::string WordAt(const std::vector<std::string>& words, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(words.size())) return {};
  return words[static_cast<size_t>(n - 1)];
}

// The stored words of a verse's tag (1) or lexical-form (2) stream as the
// lists hold them (tags undecoded); entry i for word i + 1.
std::vector<std::string> ListWords(const TVerseWordInfo& info, int32_t kind) {
  std::vector<std::string> words;
  TVersion* text = info.text;
  if (text == nullptr) return words;
  TWordList* list = kind == 1 ? text->fTagWords.get() : text->fLexicalForms.get();
  const std::vector<int32_t>& codes = kind == 1 ? info.tagCodes : info.lexicalCodes;
  words.resize(codes.size());
  if (list == nullptr) return words;
  for (size_t i = 0; i < codes.size(); ++i) {
    bool isEnd = false, isSpecial = false;
    const int32_t n = text->ClassifyWordCode(list->GetCount(), codes[i], isEnd, isSpecial);
    if (!isEnd && !isSpecial && n >= 1 && n <= list->GetCount()) list->GetWord(n, false, false, words[i]);
  }
  return words;
}

// The words a verse is matched by: dictionary forms where the text has them.
std::vector<std::string> MatchWords(const TVerseWordInfo& info) {
  return ListWords(info, info.text != nullptr && info.text->fLexicalForms ? 2 : 1);
}

// The dictionary word of a key number ("G746") from the text's own key
// index and Greek or Hebrew key list; empty when the index lacks the key.
std::string KeyDictionaryText(const TVersion& module, const std::string& key, bool& hebrew) {
  hebrew = !key.empty() && key[0] == 'H';
  if (key.size() < 2 || (key[0] != 'G' && key[0] != 'H') || key[1] < '0' || key[1] > '9') return {};
  std::string text = key.substr(1);
  MakeKeyNumberSearchText(&module, true, hebrew, text);
  // An unknown key comes back as its padded search key.
  if (text.size() >= 2 && (text[0] == 'G' || text[0] == 'H') && text[1] >= '0' && text[1] <= '9') return {};
  return text;
}

// Matches of one key in a verse of a key module are counted up to this.
constexpr int32_t kMaxKeyMatches = 256;

// A key-numbered text's word in the key module of its direction (slot 1 for
// right-to-left keys, else slot 2): the first word of that verse whose
// dictionary form is the key's dictionary word. When the slot holds no words
// the other slot is asked with the word's second tag.
void FindKeyEntry(TInterlinearFillRec& fill, TInterlinearWord& word) {
  if (!fill.fSecondTagStream || fill.fModule == nullptr) return;
  bool hebrew = !word.firstTag.empty() && word.firstTag[0] == 'H';
  const int32_t own = hebrew ? 1 : 2;
  for (int32_t slot : {own, 3 - own}) {
    TVersion* key = fill.fSlotModules[static_cast<size_t>(slot - 1)];
    const TVerseWordInfo& info = fill.fSlots[static_cast<size_t>(slot - 1)];
    if (key == nullptr || info.verse == 0 || info.wordEnds.empty()) continue;
    std::string tag = slot == own ? word.firstTag : word.secondTag;
    CutAtSeparator(tag, ',');
    const std::string lemma = tag.empty() ? std::string() : KeyDictionaryText(*fill.fModule, tag, hebrew);
    if (lemma.empty()) return;
    const std::vector<std::string> forms = MatchWords(info);
    int32_t first = 0, count = 0;
    for (int32_t i = 1; i <= static_cast<int32_t>(forms.size()) && count < kMaxKeyMatches; ++i) {
      std::string form = forms[static_cast<size_t>(i - 1)];
      CutAtSeparator(form, ',');
      if (form.empty() || !EqualStrLoose(form, lemma)) continue;
      if (first == 0) first = i;
      ++count;
    }
    int32_t position = 0;
    std::string found;
    if (first == 0 || !WordBytes(info, first, position, found)) return;
    word.matchCount = count;
    word.keyModule = key;
    word.keyWord = found;
    word.keyText = WordAt(ListWords(info, 1), first);
    return;
  }
}

void SetItemText(TInterlinearColumn& column, int32_t row, int16_t script, int16_t adjust, std::string text,
                 bool unicode) {
  if (text.empty()) text = "--";
  if (unicode) {
    const std::u16string utext = AnsiToUStr(text);
    SetColumnItem(column, row, script, adjust, text, &utext);
  } else {
    SetColumnItem(column, row, script, adjust, text, nullptr);
  }
}

// The words of a slot's verse that stand for the word, by word map or tag.
std::string ListedRowText(TInterlinearFillRec& fill, const TInterlinearWord& word, int32_t slot) {
  if (slot < 1 || slot > kInterlinearRowSlots) return "--";
  TVersion* module = fill.fSlotModules[static_cast<size_t>(slot - 1)];
  const TVerseWordInfo& info = fill.fSlots[static_cast<size_t>(slot - 1)];
  if (module == nullptr || info.verse == 0) return "--";
  int32_t start = 0, stop = 0;
  if (const TInterlinearWordRangeProc proc = gWordRangeProc.load())
    proc(fill.fModule, module, fill.fVerse, word.number, start, stop);
  std::string text;
  if (start >= 1) {
    text = VerseBytesOfRange(info.bytes, start, stop);
  } else if (start == -1) {
    return "--";
  } else {
    const std::vector<std::string> tags = MatchWords(info);
    const std::vector<std::string> tagWords = ListWords(info, 1);
    for (int32_t i = 1; i <= static_cast<int32_t>(tags.size()); ++i) {
      std::string tag = tags[static_cast<size_t>(i - 1)];
      CutAtSeparator(tag, ',');
      if (tag.empty() || tag != word.firstTag) continue;
      int32_t position = 0;
      std::string found;
      if (!WordBytes(info, i, position, found)) continue;
      // A suffix written as its own word belongs to the word before it.
      const int32_t next = i + 1;
      const auto nextAt = static_cast<size_t>(next - 1);
      const bool uncoded = nextAt < info.lexicalCodes.size() && info.lexicalCodes[nextAt] == 0;
      if (uncoded && WordAt(tagWords, next).starts_with("S")) {
        std::string suffix;
        if (WordBytes(info, next, position, suffix)) found += suffix;
      }
      if (text.find(found) != std::string::npos) continue;
      if (!text.empty()) text += ' ';
      text += found;
    }
  }
  std::erase(text, '\t');
  Trim(text);
  return text;
}

// The interlinear's rows for the host's settings and slots.
void HostRows(TInterlinearHost& host, TVersion* module, TInterlinearRows& rows) {
  rows = TInterlinearRows{};
  const TInterlinearSaveRec* set = host.InterlinearSettings();
  if (set == nullptr || module == nullptr) return;
  TInterlinearRowContext context;
  context.sourceLanguageTagged =
      module->fTagged && host.IsSourceLanguageText() && !module->GetModuleName().starts_with("LXX");
  context.secondTagStream = module->fKeyNumbers;
  const int32_t listed = set->moduleNames ? std::min<int32_t>(set->moduleNames->Count(), kMaxListedInterlinearRows) : 0;
  const int32_t base = 2 + (set->GetFlag(3) != 0 ? 1 : 0);
  for (int32_t n = 1; n <= listed; ++n) {
    context.listedOpen.push_back(base + n <= kInterlinearRowSlots && host.InterlinearSlotModule(base + n) != nullptr);
    context.listedIsDatabase.push_back(EqualStrLoose(set->moduleNames->Get(n), kHebrewGreekParallelName));
  }
  BuildInterlinearRows(*set, context, rows);
}

void SetupLayout(TInterlinearHost& host, TVersion* module, const TInterlinearRows& rows, bool printing,
                 TInterlinearLayoutRec& layout) {
  layout.fontName = host.PaneFontName();
  layout.sizeStep = InterlinearSizeStep(host.PaneTextSize(), module->fLang, printing);
  layout.rowCount = rows.count;
  std::copy(rows.codes.begin(), rows.codes.end(), layout.rowCodes);
  layout.rightToLeft = IsRightToLeftInterlinear(module->fLang);
  layout.moduleUnicodeTagged = module->fUnicode && module->fTagged;
  // A UTF-8 text brings its own font for its script; the pane's font is
  // only the stand-in when the text names none.
  layout.moduleFontName = module->fVerseDisplay != nullptr && !module->fVerseDisplay->font.empty()
                              ? module->fVerseDisplay->font
                              : layout.fontName;
  layout.textColor = host.PaneTextColor();
}

std::vector<TInterlinearColumn*> ColumnList(TColumnArray& columns) {
  std::vector<TInterlinearColumn*> list;
  for (int32_t c = 1; c <= columns.Count(); ++c) list.push_back(columns.GetColumn(c));
  return list;
}

struct TActionKeys {
  TRender* render = nullptr;
  TFile* output = nullptr;
  TText* localText = nullptr;
  bool selectionIndices = false;
  bool printing = false;
  bool reset = false;
  bool hasIndex = false;
  int32_t index = 0;
  int32_t startChar = 0;
  int32_t endChar = 0;
  int32_t numChars = 0;
  int32_t refLength = 0;
  bool hasTextPlace = false;
  PointF offset;
};

void ReadActionKeys(TDictionary* params, TActionKeys& keys) {
  if (params == nullptr) return;
  bool missing = false;
  keys.render = static_cast<TRender*>(GetDictionaryPointer(params, u"interlinear.render TRender", missing));
  missing = false;
  keys.output = static_cast<TFile*>(GetDictionaryPointer(params, u"interlinear.outputDoc TFile", missing));
  missing = false;
  keys.localText = static_cast<TText*>(GetDictionaryPointer(params, u"interlinear.localText TText", missing));
  GetDictionaryBooleanOK(params, u"interlinear.doSelectionIndices BOOLEAN", keys.selectionIndices);
  GetDictionaryBooleanOK(params, u"interlinear.forPrinting BOOLEAN", keys.printing);
  GetDictionaryBooleanOK(params, u"interlinear.doResetData BOOLEAN", keys.reset);
  keys.hasIndex = GetDictionaryLongIntOK(params, u"interlinear.index LONGINT", keys.index);
  GetDictionaryLongIntOK(params, u"interlinear.draw.startChar LONGINT", keys.startChar);
  GetDictionaryLongIntOK(params, u"interlinear.draw.endChar LONGINT", keys.endChar);
  const bool hasChars = GetDictionaryLongIntOK(params, u"interlinear.indexInfo.numChars LONGINT", keys.numChars);
  const bool hasRef = GetDictionaryLongIntOK(params, u"interlinear.indexInfo.refLength LONGINT", keys.refLength);
  keys.hasTextPlace = keys.localText != nullptr && hasChars && hasRef;
  int32_t size = 0;
  Point offset;
  if (GetDictionaryDataSizeOK(params, u"interlinear.draw.offset Point", size) && size == sizeof(Point) &&
      GetDictionaryDataOK(params, u"interlinear.draw.offset Point", &offset, sizeof(Point)))
    keys.offset = PointF{static_cast<float>(offset.h), static_cast<float>(offset.v)};
}

// Fits the columns of an info again (without rewrapping) and spreads them.
void RelayoutInfo(TInterlinearHost& host, TInterlinearFillRec& fill, const TActionKeys& keys,
                  TInterlinearLayoutRec& layout, TInterlinearInfo& info, bool output) {
  TInterlinearUnitPlace place;
  const bool known = host.UnitPlace(info.fValue, place);
  layout.numChars = place.numChars;
  layout.refLength = place.refLength;
  layout.labelOffset = place.labelOffset;
  layout.localText = known ? place.text : nullptr;
  BWRect bounds;
  host.GetTextBounds(bounds);
  std::unique_ptr<TUnitWordsText> given;
  if (!fill.SetUnit(info.fValue) || !fill.ReadVerse()) return;
  if (keys.hasTextPlace) {
    layout.numChars = keys.numChars;
    layout.refLength = keys.refLength;
    layout.labelOffset = 0;
    given = std::make_unique<TUnitWordsText>(*keys.localText, keys.numChars + keys.refLength, fill.fWords.wordEnds);
    layout.localText = given.get();
    bounds = keys.localText->fDestRect;
  }
  if (info.fColumns == nullptr) return;
  if (!output && fill.fRender != nullptr) {
    for (int32_t c = 1; c <= info.fColumns->Count(); ++c)
      if (TInterlinearColumn* column = info.fColumns->GetColumn(c))
        FitColumn(*fill.fRender, layout, info.fColumns, *column, false);
  }
  std::vector<TInterlinearColumn*> list = ColumnList(*info.fColumns);
  ResolveColumnOverlaps(layout.sizeStep, bounds, layout.rightToLeft, list);
  info.fFlag = false;
}

void DrawInfo(TRender& render, const TInterlinearLayoutRec& layout, const TInterlinearInfo& info) {
  if (info.fColumns == nullptr) return;
  for (int32_t c = 1; c <= info.fColumns->Count(); ++c)
    if (const TInterlinearColumn* column = info.fColumns->GetColumn(c)) DrawColumn(render, layout, *column);
}

// One info's columns within a character range (printing), moved by the offset.
void DrawInfoRange(TInterlinearFillRec& fill, const TActionKeys& keys, const TInterlinearLayoutRec& layout,
                   TInterlinearInfo& info) {
  if (info.fColumns == nullptr || !fill.SetUnit(info.fValue) || !fill.ReadVerse()) return;
  const int32_t base = keys.numChars + keys.refLength;
  const std::vector<int32_t>& ends = fill.fWords.wordEnds;
  int32_t firstWord = 0, lastWord = 0;
  for (int32_t w = 1; w <= static_cast<int32_t>(ends.size()); ++w) {
    const int32_t end = ends[static_cast<size_t>(w - 1)] + base;
    if (firstWord == 0 && end > keys.startChar) firstWord = w;
    if (end < keys.endChar) lastWord = w;
  }
  const bool label = keys.startChar == 0 && keys.refLength > 5;
  for (int32_t c = 1; c <= info.fColumns->Count(); ++c) {
    const TInterlinearColumn* column = info.fColumns->GetColumn(c);
    if (column == nullptr) continue;
    const bool isLabel = column->fValue1 == kLabelColumnWord;
    if (isLabel ? !label : (firstWord == 0 || column->fValue1 < firstWord || column->fValue1 > lastWord)) continue;
    TInterlinearColumn moved;
    moved.fValue1 = column->fValue1;
    moved.fValue2 = column->fValue2;
    moved.fRect = column->fRect;
    moved.fRect.left += keys.offset.h;
    moved.fRect.right += keys.offset.h;
    moved.fRect.top += keys.offset.v;
    moved.fRect.bottom += keys.offset.v;
    moved.fCells->AssignClones(*column->fCells);
    DrawColumn(*fill.fRender, layout, moved);
  }
}

void DrawAction(TInterlinearHost& host, TDictionary* params) {
  TActionKeys keys;
  ReadActionKeys(params, keys);
  if (keys.render == nullptr) return;
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, keys.render);
  if (fill.fModule == nullptr) return;
  TInterlinearRows rows;
  HostRows(host, fill.fModule, rows);
  TInterlinearLayoutRec layout;
  SetupLayout(host, fill.fModule, rows, keys.printing, layout);
  BWRect clip;
  if (keys.localText != nullptr)
    clip = keys.localText->fDestRect;
  else
    host.GetTextBounds(clip);
  RGBColor background;
  const bool hasBackground = host.PaneBackground(background);
  PrepareInterlinearDraw(*keys.render, clip, hasBackground ? &background : nullptr, host.PaneTextColor(),
                         keys.printing, layout);

  TIInfoArray& infos = host.InterlinearInfos();
  // A given index is the unit whose info alone is drawn (printing).
  TInterlinearInfo* given = keys.hasIndex ? FindInterlinearInfo(infos, keys.index, 0) : nullptr;
  if (keys.hasIndex && given == nullptr) {
    FinishInterlinearDraw(*keys.render);
    return;
  }
  int32_t first = 1, last = 0;
  if (given != nullptr) {
    first = last = given->fValue;
  } else if (keys.output != nullptr) {
    last = host.UnitCount();
  } else if (keys.selectionIndices) {
    host.SelectionUnitRange(first, last);
  } else {
    host.UnitRangeInView(layout.rightToLeft, first, last);
    if (first > last) std::swap(first, last);
  }
  last = std::min(last, first + kMaxUnitsPerBuild);
  bool error = false;
  for (int32_t unit = first; unit <= last; ++unit) {
    if (!fill.SetUnit(unit)) continue;
    if (keys.output != nullptr) {
      TColumnArray columns;
      bool unitMissing = false;
      if (BuildUnitColumns(fill, unit, true, rows, layout, columns, unitMissing)) {
        std::string ref;
        fill.fModule->GetVerseRefText(static_cast<int16_t>(fill.fVerse), ref);
        for (int32_t c = 1; c <= columns.Count(); ++c)
          if (const TInterlinearColumn* column = columns.GetColumn(c))
            WriteColumnText(*column, ref, keys.output, error);
      }
      columns.FreeAll();
      continue;
    }
    TInterlinearInfo* info = given != nullptr ? given : FindInterlinearInfo(infos, unit, fill.fVerse);
    if (info != nullptr && info->fFlag) RelayoutInfo(host, fill, keys, layout, *info, false);
  }
  if (!keys.selectionIndices && keys.output == nullptr) {
    if (given != nullptr) {
      DrawInfoRange(fill, keys, layout, *given);
    } else {
      for (int32_t n = 1; n <= infos.Count(); ++n) {
        const TInterlinearInfo* info = infos.GetInfo(n);
        if (info != nullptr && info->fValue >= first && info->fValue <= last) DrawInfo(*keys.render, layout, *info);
      }
    }
  }
  FinishInterlinearDraw(*keys.render);
  if (keys.output != nullptr || keys.selectionIndices) host.DropRowsOutOfView();
}

void BuildAction(TInterlinearHost& host, TDictionary* params) {
  TActionKeys keys;
  ReadActionKeys(params, keys);
  int32_t start = 0, end = 0;
  if (keys.render == nullptr || !GetDictionaryLongIntOK(params, u"interlinear.startIndex LONGINT", start) ||
      !GetDictionaryLongIntOK(params, u"interlinear.endIndex LONGINT", end))
    return;
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, keys.render);
  if (fill.fModule == nullptr) return;
  TInterlinearRows rows;
  HostRows(host, fill.fModule, rows);
  TInterlinearLayoutRec layout;
  SetupLayout(host, fill.fModule, rows, keys.reset, layout);
  TIInfoArray& infos = host.InterlinearInfos();
  if (keys.reset) {
    DropInterlinearInfos(infos, -1, -1);
    host.DropAllRows();
  }
  end = std::min(end, start + kMaxUnitsPerBuild);
  for (int32_t unit = start; unit <= end; ++unit) {
    if (!fill.SetUnit(unit)) continue;
    TColumnArray columns;
    bool unitMissing = false;
    if (BuildUnitColumns(fill, unit, keys.reset, rows, layout, columns, unitMissing))
      StoreInterlinearInfo(infos, unit, fill.fVerse, columns);
    columns.FreeAll();
  }
  if (keys.reset && !host.HasRows()) host.RestartRowsAt(start);
}

void RelayoutAction(TInterlinearHost& host, TDictionary* params) {
  TActionKeys keys;
  ReadActionKeys(params, keys);
  if (keys.render == nullptr || !keys.hasIndex) return;
  TIInfoArray& infos = host.InterlinearInfos();
  MarkInterlinearInfosForLayout(infos);
  TInterlinearInfo* info = FindInterlinearInfo(infos, keys.index, 0);
  if (info == nullptr) return;
  bool missing = false;
  TInterlinearFillRec fill(&host, missing, nullptr, keys.render);
  if (fill.fModule == nullptr) return;
  TInterlinearRows rows;
  HostRows(host, fill.fModule, rows);
  TInterlinearLayoutRec layout;
  SetupLayout(host, fill.fModule, rows, keys.printing, layout);
  RelayoutInfo(host, fill, keys, layout, *info, false);
}

}  // namespace

void SetInterlinearWordRangeProc(TInterlinearWordRangeProc proc) { gWordRangeProc.store(proc); }

void BuildInterlinearRows(const TInterlinearSaveRec& set, const TInterlinearRowContext& context,
                          TInterlinearRows& rows) {
  rows = TInterlinearRows{};
  auto add = [&rows](int32_t code) {
    if (rows.count < kMaxInterlinearRows) rows.codes[static_cast<size_t>(rows.count++)] = code;
    if (code <= kRowKeyWord || code >= 1) rows.needsTaggedData = true;
  };
  rows.textRow = set.GetFlag(3) != 0;
  if (rows.textRow && context.sourceLanguageTagged) add(kRowWordAsWritten);
  if (set.GetFlag(4) != 0) add(kRowFirstTag);
  if (set.GetFlag(5) != 0) add(kRowTagTransliterated);
  if (set.GetFlag(6) != 0 && context.secondTagStream) add(kRowKeyWord);
  if (set.GetFlag(7) != 0) add(kRowKeyWordTransliterated);
  if (set.GetFlag(8) != 0) add(kRowParsing);
  if (set.GetFlag(9) != 0) add(kRowLemma);
  if (set.GetFlag(1) != 0) add(kRowGloss);
  if (set.GetFlag(10) != 0 && context.sourceLanguageTagged) add(kRowSyntax);
  const int32_t listed = set.moduleNames ? std::min<int32_t>(set.moduleNames->Count(), kMaxListedInterlinearRows) : 0;
  if (listed > 0) rows.needsTaggedData = true;
  for (int32_t n = 1; n <= listed; ++n) {
    const auto i = static_cast<size_t>(n - 1);
    const bool open = i < context.listedOpen.size() && context.listedOpen[i];
    const bool database = i < context.listedIsDatabase.size() && context.listedIsDatabase[i];
    if (open || database) add(n);
  }
}

int32_t InterlinearSlotOfListedRow(int32_t n, const TInterlinearRows& rows) {
  return n + (rows.needsTaggedData ? 2 : 0) + (rows.textRow ? 1 : 0);
}

bool WantsLabelColumn(int32_t refLength, int32_t labelOffset) { return refLength > 5 && labelOffset == 0; }

void InterlinearRowLabel(int32_t code, const std::string& moduleName, std::u16string& label) {
  label.clear();
  if (code >= 1) {
    label = AnsiToUStr(MacRomanToUTF8(moduleName));
  } else if (code == kRowParsing) {
    GetLocalizedListString(kParsingTable, kParsingLabelList, kParsingLabelIndex, label);
  } else if (code >= kRowSyntax) {
    GetLocalizedListString(kParsingTable, kRowLabelList, static_cast<int16_t>(-code), label);
  }
}

void SetColumnItem(TInterlinearColumn& column, int32_t row, int16_t script, int16_t sizeAdjust,
                   const std::string& text, const std::u16string* utext) {
  if (row < 1 || row > kMaxInterlinearRows || column.fCells == nullptr) return;
  while (column.fCells->Count() < row) column.fCells->Add(nullptr);
  auto* item = column.fCells->GetItem(row);
  if (item == nullptr) {
    item = new TInterlinearItem();
    column.fCells->Put(item, row);
  }
  item->fValue1 = script;
  item->fValue2 = sizeAdjust;
  item->fFilled = 1;
  std::fill(std::begin(item->fZeroed), std::end(item->fZeroed), int16_t{0});
  item->fUsesUText = utext != nullptr && !utext->empty();
  item->fUText = item->fUsesUText ? *utext : std::u16string();
  item->fText = item->fUsesUText ? std::string() : text;
}

std::string VerseBytesOfRange(const std::string& bytes, int32_t start, int32_t stop) {
  const auto size = static_cast<int32_t>(bytes.size());
  if (start < 1 || stop <= start || start - 1 >= size) return {};
  const int32_t end = std::min(stop - 1, size);
  return bytes.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - (start - 1)));
}

TInterlinearInfo* StoreInterlinearInfo(TIInfoArray& infos, int32_t unit, int32_t verse, const TColumnArray& columns) {
  auto* info = new TInterlinearInfo(unit);
  info->fSourceValue = verse;
  info->fColumnCount = columns.Count();
  info->fColumns = new TColumnArray();
  info->fColumns->AssignClones(columns);
  for (int32_t n = 1; n <= infos.Count(); ++n) {
    if (infos.Get(n) == nullptr) {
      infos.Put(info, n);
      return info;
    }
  }
  infos.Add(info);
  return info;
}

TInterlinearInfo* FindInterlinearInfo(const TIInfoArray& infos, int32_t unit, int32_t verse) {
  for (int32_t n = 1; n <= infos.Count(); ++n) {
    TInterlinearInfo* info = infos.GetInfo(n);
    if (info != nullptr && info->fValue == unit && (verse == 0 || info->fSourceValue == verse)) return info;
  }
  return nullptr;
}

void DropInterlinearInfos(TIInfoArray& infos, int32_t start, int32_t end) {
  const bool all = start < 1 || end < 1;
  for (int32_t n = 1; n <= infos.Count(); ++n) {
    TInterlinearInfo* info = infos.GetInfo(n);
    if (info == nullptr || info->fValue < 1) continue;
    if (all || (info->fValue >= start && info->fValue <= end)) {
      infos.Put(nullptr, n);
      TObj::Free(info);
    }
  }
}

void MarkInterlinearInfosForLayout(TIInfoArray& infos) {
  for (int32_t n = 1; n <= infos.Count(); ++n)
    if (TInterlinearInfo* info = infos.GetInfo(n)) info->fFlag = true;
}

int32_t InterlinearSizeStep(int32_t paneTextSize, int16_t language, bool printing) {
  int32_t step = paneTextSize;
  if (printing && GetBoolSetting(kSettingUsePrintDefaultFontSize))
    step = static_cast<int32_t>(GetIntSetting(kSettingPrintFontSize));
  step -= 2;
  if (IsRightToLeftInterlinear(language)) step -= 4;
  return step;
}

TInterlinearFillRec::TInterlinearFillRec(TInterlinearHost* host, bool& moduleMissing, TVersion* fallback,
                                         TRender* render)
    : fHost(host), fRender(render) {
  TVersion* paneModule = host != nullptr ? host->InterlinearModule() : nullptr;
  moduleMissing = host != nullptr && paneModule == nullptr;
  fModule = paneModule != nullptr ? paneModule : fallback;
  if (fModule != nullptr) {
    fTagged = fModule->fTagged;
    fSecondTagStream = fModule->fKeyNumbers;
    fRightToLeft = fTagged && IsRightToLeftInterlinear(fModule->fLang);
  }
  InitWordInfoRec(fWords, true);
  for (TVerseWordInfo& slot : fSlots) InitWordInfoRec(slot, false);
}

TInterlinearFillRec::~TInterlinearFillRec() {
  if (fSyntax != nullptr) fSyntax->Clear();
  if (fDatabase != nullptr) CloseInterlinearLookup(*fDatabase);
  FreeWordInfoRec(fWords);
  for (TVerseWordInfo& slot : fSlots) FreeWordInfoRec(slot);
}

bool TInterlinearFillRec::SetUnit(int32_t unit) {
  if (fHost == nullptr) return fVerse != 0;
  int32_t verse = 0;
  if (!fHost->UnitToVerse(unit, verse)) return false;
  fVerse = verse;
  return true;
}

bool TInterlinearFillRec::ReadVerse() {
  fMainWordCount = fWordCount = 0;
  fTagWords.clear();
  fLexicalWords.clear();
  if (fModule == nullptr || !FillWordInfoRec(fVerse, fModule, fWords)) return false;
  fMainWordCount = fWords.wordCount;
  fWordCount = static_cast<int32_t>(fWords.wordEnds.size());
  if (fModule->fTagWords) fTagWords = ListWords(fWords, 1);
  if (fModule->fLexicalForms) fLexicalWords = ListWords(fWords, 2);
  if (fSecondTagStream) {
    fRightToLeft = false;
    for (const std::string& tag : fTagWords) {
      if (tag.empty()) continue;
      fRightToLeft = tag[0] == 'H';
      break;
    }
  }
  return true;
}

bool TInterlinearFillRec::ReadWordAt(int32_t n, TInterlinearWord& word) const {
  word = TInterlinearWord{};
  word.number = n;
  if (!WordBytes(fWords, n, word.position, word.text)) return false;
  word.length = static_cast<int32_t>(word.text.size());
  // Tags run parallel to the words; a tagged text's words are matched by
  // their dictionary forms where it has them.
  word.keyText = WordAt(fTagWords, n);
  word.firstTag = fTagged && !fLexicalWords.empty() ? WordAt(fLexicalWords, n) : word.keyText;
  if (fTagged) word.matchCount = 1;
  return true;
}

void FillRowItem(TInterlinearFillRec& fill, const TInterlinearWord& word, int32_t code, int32_t slot,
                 TInterlinearColumn& column, int32_t row) {
  TVersion* module = fill.fModule;
  const int16_t language = module != nullptr ? module->fLang : 1;
  const bool unicodeModule = module != nullptr && module->fUnicode;
  const bool matched = word.matchCount > 0;
  // A key-numbered text with no key module to find its words in still knows
  // each key's dictionary word.
  bool hebrewKey = false;
  const std::string dictionary = !matched && fill.fSecondTagStream && module != nullptr
                                     ? KeyDictionaryText(*module, word.firstTag, hebrewKey)
                                     : std::string();
  const int16_t keyLanguage = hebrewKey ? 3 : 2;
  std::string text;
  switch (code) {
    case kRowWordAsWritten:
      SetItemText(column, row, 1, -2, word.text, false);
      return;
    case kRowFirstTag:
    case kRowTagTransliterated: {
      text = word.firstTag;
      CutAtSeparator(text, '_');
      if (code == kRowTagTransliterated) {
        if (!text.empty()) TransliterateWord(text, language, false, false);
        SetItemText(column, row, 4, 0, text, false);
        return;
      }
      const int16_t script = fill.fTagged ? language : (fill.fRightToLeft ? 3 : 2);
      SetItemText(column, row, script, 0, text, fill.fTagged && unicodeModule);
      return;
    }
    case kRowKeyWord:
    case kRowKeyWordTransliterated:
      if (matched && word.keyModule != nullptr) {
        text = word.keyWord;
        CutAtSeparator(text, '_');
        const int16_t keyScript = word.keyModule->fLang;
        if (code == kRowKeyWordTransliterated) {
          if (!text.empty()) TransliterateWord(text, keyScript, false, false);
          SetItemText(column, row, 4, 0, text, false);
        } else {
          SetItemText(column, row, keyScript, 0, text, word.keyModule->fUnicode);
        }
        return;
      }
      if (matched) {
        text = word.text;
        Trim(text);
        CutAtSeparator(text, '_');
      } else {
        text = dictionary;
      }
      if (code == kRowKeyWordTransliterated) {
        if (!text.empty()) TransliterateWord(text, matched ? language : keyLanguage, false, false);
        SetItemText(column, row, 4, 0, text, false);
      } else {
        SetItemText(column, row, matched ? language : keyLanguage, 0, text, false);
      }
      return;
    case kRowParsing: {
      std::u16string parsing;
      if (matched && !word.keyText.empty()) {
        std::string key = word.keyText;
        CutAtSeparator(key, ' ');
        LocalizeStringFromMac(key + "T", kParsingTable, parsing);
      }
      if (parsing.empty()) parsing = u"--";
      SetColumnItem(column, row, 1, -2, "--", &parsing);
      return;
    }
    case kRowLemma:
    case kRowGloss: {
      std::string lemma;
      if (matched) {
        const size_t blank = word.keyText.find(' ');
        lemma = blank == std::string::npos ? word.keyText : word.keyText.substr(blank + 1);
      } else {
        lemma = dictionary;
      }
      if (code == kRowLemma) {
        SetItemText(column, row, 1, -3, lemma, false);
        return;
      }
      std::u16string gloss;
      // The gloss comes from the module the word was found in.
      TVersion* source = word.keyModule != nullptr ? word.keyModule : module;
      if (source != nullptr && source->fGloss != nullptr && !lemma.empty())
        GetGloss(source->fGloss.get(), lemma, fill.fSecondTagStream ? word.keyText : word.firstTag, false, false,
                 source->fUnicode, false, source, source->fLang, gloss);
      if (gloss.empty()) gloss = u"--";
      SetColumnItem(column, row, 1, -3, "--", &gloss);
      return;
    }
    case kRowSyntax: {
      // Syntax words are counted like the verse's words.
      if (matched && fill.fSyntax != nullptr && word.number >= 1 && word.number <= fill.fSyntaxCount)
        GetWordSyntaxText(word.number, fill.fSyntaxKind, *fill.fSyntax, text, false, true);
      Trim(text);
      SetItemText(column, row, 1, -2, text, false);
      return;
    }
    default:
      break;
  }
  if (code < 1) {
    SetItemText(column, row, 1, 0, "", false);
    return;
  }
  if (code <= kMaxListedInterlinearRows && fill.fDatabaseRows[static_cast<size_t>(code)]) {
    TInterlinearAnswer answer;
    bool flag = true;
    if (fill.fDatabaseVerse) GetInterlinearCounterpart(word.number, *fill.fDatabase, false, answer, flag);
    std::string counterpart = fill.fDatabaseVerse ? answer.counterpart : "--";
    std::erase(counterpart, '\t');
    Trim(counterpart);
    SetItemText(column, row, fill.fRightToLeft ? 2 : 3, -2, counterpart, false);
    return;
  }
  TVersion* slotModule = slot >= 1 && slot <= kInterlinearRowSlots ? fill.fSlotModules[static_cast<size_t>(slot - 1)]
                                                                   : nullptr;
  const int16_t script = slotModule != nullptr ? slotModule->fLang : 1;
  SetItemText(column, row, script, -2, ListedRowText(fill, word, slot), slotModule != nullptr && slotModule->fUnicode);
}

bool BuildUnitColumns(TInterlinearFillRec& fill, int32_t unit, bool noLayout, const TInterlinearRows& rows,
                      TInterlinearLayoutRec& layout, TColumnArray& columns, bool& missing) {
  columns.FreeAll();
  missing = false;
  if (!fill.ReadVerse()) {
    missing = true;
    return false;
  }
  for (int32_t s = 1; s <= kInterlinearRowSlots; ++s) {
    const auto i = static_cast<size_t>(s - 1);
    TVersion* slotModule = fill.fHost != nullptr ? fill.fHost->InterlinearSlotModule(s) : nullptr;
    fill.fSlotModules[i] = slotModule;
    int32_t slotVerse = fill.fVerse;
    bool mapped = slotModule != nullptr;
    if (mapped && slotModule != fill.fModule)
      ConvertVerse(fill.fModule->fVsMatch.get(), slotVerse, slotModule->fVsTable.get(), slotModule->fVsMatch.get(),
                   mapped);
    if (!mapped || slotVerse == 0 || !FillWordInfoRec(slotVerse, slotModule, fill.fSlots[i]))
      InitWordInfoRec(fill.fSlots[i], false);
  }
  fill.fSyntaxCount = 0;
  const auto rowsEnd = rows.codes.begin() + std::clamp<int32_t>(rows.count, 0, kMaxInterlinearRows);
  const bool syntaxRow = std::find(rows.codes.begin(), rowsEnd, kRowSyntax) != rowsEnd;
  if (syntaxRow && fill.fWordCount > 0 && fill.fModule->HasSyntaxModules()) {
    if (fill.fSyntax == nullptr) fill.fSyntax = std::make_unique<TSyntaxArray>();
    fill.fSyntax->Clear();
    bool ok = false;
    int32_t count = 1;
    LoadSyntaxWords(*fill.fModule, 0, fill.fVerse, ok, true, *fill.fSyntax, count);
    fill.fSyntaxCount = ok ? fill.fSyntax->Count() : 0;
    fill.fSyntaxKind = GetSyntaxDatabaseKind(fill.fModule, fill.fModule->GetModuleName(), !fill.fRightToLeft);
  }
  // The combined database serves the Hebrew and Greek source texts it was
  // made from; a row listing it shows the other language's words.
  fill.fDatabaseVerse = false;
  fill.fDatabaseRows.fill(false);
  const TInterlinearSaveRec* set = fill.fHost != nullptr ? fill.fHost->InterlinearSettings() : nullptr;
  for (auto at = rows.codes.begin(); set != nullptr && set->moduleNames && at != rowsEnd; ++at) {
    const int32_t code = *at;
    if (code >= 1 && code <= kMaxListedInterlinearRows && code <= set->moduleNames->Count() &&
        EqualStrLoose(set->moduleNames->Get(code), kHebrewGreekParallelName))
      fill.fDatabaseRows[static_cast<size_t>(code)] = true;
  }
  if (std::find(fill.fDatabaseRows.begin(), fill.fDatabaseRows.end(), true) != fill.fDatabaseRows.end() &&
      fill.fWordCount > 0 && IsInterlinearAvailable(fill.fModule->GetModuleName())) {
    if (fill.fDatabase == nullptr) {
      fill.fDatabase = std::make_unique<TInterlinearLookup>();
      OpenInterlinearLookup(*fill.fDatabase, fill.fRightToLeft ? 3 : 2);
    }
    fill.fDatabaseVerse = fill.fDatabase->Usable() && BuildInterlinearParagraphs(*fill.fDatabase, fill.fWords, {});
  }
  TInterlinearUnitPlace place;
  if (noLayout && fill.fHost != nullptr) fill.fHost->ExtendRowsTo(unit);
  const bool known = fill.fHost != nullptr && fill.fHost->UnitPlace(unit, place);
  layout.numChars = place.numChars;
  layout.refLength = place.refLength;
  layout.labelOffset = place.labelOffset;
  layout.localText = known ? place.text : nullptr;
  const bool fit = !noLayout && fill.fRender != nullptr;
  const int32_t rowCount = std::clamp<int32_t>(rows.count, 0, kMaxInterlinearRows);
  if (fill.fWordCount > 0 && known && WantsLabelColumn(place.refLength, place.labelOffset)) {
    auto* column = new TInterlinearColumn();
    column->fValue1 = kLabelColumnWord;
    column->fValue2 = static_cast<int16_t>(rowCount);
    const TInterlinearSaveRec* set = fill.fHost->InterlinearSettings();
    for (int32_t r = 1; r <= rowCount; ++r) {
      const int32_t code = rows.codes[static_cast<size_t>(r - 1)];
      std::string name;
      if (code >= 1 && set != nullptr && set->moduleNames && code <= set->moduleNames->Count())
        name = set->moduleNames->Get(code);
      std::u16string label;
      InterlinearRowLabel(code, name, label);
      if (label.empty()) label = u"--";
      SetColumnItem(*column, r, 1, -1, "", &label);
    }
    if (fit) FitColumn(*fill.fRender, layout, &columns, *column, true);
    columns.Add(column);
  }
  for (int32_t n = 1; n <= fill.fWordCount; ++n) {
    TInterlinearWord word;
    if (!fill.ReadWordAt(n, word)) continue;
    CutAtSeparator(word.firstTag, ',');
    FindKeyEntry(fill, word);
    auto* column = new TInterlinearColumn();
    column->fValue1 = static_cast<int16_t>(std::min<int32_t>(n, 32767));
    column->fValue2 = static_cast<int16_t>(rowCount);
    for (int32_t r = 1; r <= rowCount; ++r) {
      const int32_t code = rows.codes[static_cast<size_t>(r - 1)];
      FillRowItem(fill, word, code, code >= 1 ? InterlinearSlotOfListedRow(code, rows) : 0, *column, r);
    }
    if (fit) FitColumn(*fill.fRender, layout, &columns, *column, true);
    columns.Add(column);
  }
  if (fit && fill.fHost != nullptr) {
    BWRect bounds;
    fill.fHost->GetTextBounds(bounds);
    std::vector<TInterlinearColumn*> list = ColumnList(columns);
    ResolveColumnOverlaps(layout.sizeStep, bounds, layout.rightToLeft, list);
  }
  return true;
}

void DoInterlinearAction(TInterlinearHost& host, int16_t kind, TDictionary* params) {
  switch (kind) {
    case kInterlinearDraw:
      DrawAction(host, params);
      break;
    case kInterlinearBuild:
      BuildAction(host, params);
      break;
    case kInterlinearRelayout:
      RelayoutAction(host, params);
      break;
    case kInterlinearDrop: {
      int32_t start = -1, end = -1;
      if (params != nullptr) {
        GetDictionaryLongIntOK(params, u"interlinear.startIndex LONGINT", start);
        GetDictionaryLongIntOK(params, u"interlinear.endIndex LONGINT", end);
      }
      DropInterlinearInfos(host.InterlinearInfos(), start, end);
      break;
    }
    default:
      break;
  }
}
