#include "panes/graphic/info_lists.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "foundation/action_queue.h"
#include "foundation/obj.h"
#include "foundation/program_entry.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/services/help_records.h"
#include "modules/text/index_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/references/reference_texts.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "panes/graphic/info_fill.h"
#include "panes/graphic/info_job.h"
#include "panes/graphic/info_rows.h"
#include "panes/tagparse/tool_services.h"
#include "platform/data/dictionary.h"
#include "foundation/char_array.h"
#include "text/user/text_chars.h"

namespace {

constexpr int16_t kCrossRefSection = 7;
constexpr int16_t kTopicSection = 8;
constexpr int16_t kParallelSection = 9;
constexpr int16_t kWordSection = 10;
constexpr int32_t kStandardBooks = 66;
constexpr double kNotFoundScore = -99999.0;

// ---- the application, asked from the worker ----

// The application's handlers were written for one caller at a time: the
// workers of all info panes take turns.
std::mutex gApplicationLock;

// The answer dictionary of an application action (nil without one); the
// caller frees it with FreeDictionary.
TDictionary* AskApplication(EActionType kind, TDictionary* params) {
  std::lock_guard<std::mutex> guard(gApplicationLock);
  if (gApplication == nullptr) return nullptr;
  const TActionResult result = gApplication->HandleActionResponse(kind, TActionArgs{static_cast<TObj*>(params)});
  if (result == 0 || result == reinterpret_cast<TActionResult>(gObjectTrue)) return nullptr;
  return dynamic_cast<TDictionary*>(reinterpret_cast<TObj*>(result));
}

// Parameters only point at what the caller owns; an answer owns the objects
// the application made for it.
struct TParamsFree {
  void operator()(TDictionary* dict) const {
    if (dict != nullptr) FreeDictionary(dict);
  }
};
struct TAnswerFree {
  void operator()(TDictionary* dict) const {
    if (dict != nullptr) FreeDictionaryAndContents(dict);
  }
};
using TParams = std::unique_ptr<TDictionary, TParamsFree>;
using TAnswer = std::unique_ptr<TDictionary, TAnswerFree>;

bool ApplicationKnows(EActionType kind, const std::string& text) {
  TParams params(new TDictionary());
  SetDictionaryString(params.get(), u"utf.string Str", text);
  TAnswer answer(AskApplication(kind, params.get()));
  bool exists = false;
  return answer != nullptr && GetDictionaryBooleanOK(answer.get(), u"generic.exists BOOLEAN", exists) && exists;
}

// ---- cross references ----

TInfoRefParts PartsOf(const TVersion& text, int32_t verse) {
  TInfoRefParts parts;
  if (!text.fVsTable) return parts;
  int32_t chapter = 0;
  std::string title;
  text.fVsTable->SplitVerse(static_cast<int16_t>(verse), parts.book, chapter, parts.verse, title, true);
  parts.chapter = title.empty() ? std::to_string(chapter) : title;
  GetRefBookAbbrev(parts.book, &text, parts.bookText);
  return parts;
}

// The section's last row when it is a reference of the text.
TCrossRefRec* LastRefOfText(TInfoFill& fill, const std::string& textName) {
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(kCrossRefSection);
  if (rows.empty()) return nullptr;
  auto* last = dynamic_cast<TCrossRefRec*>(rows.back());
  return last != nullptr && last->fLevel == 1 && last->fModuleName == textName ? last : nullptr;
}

void AddCrossRefHeading(TInfoFill& fill, const std::u16string& text) {
  auto* row = new TCrossRefRec(fill.job.fOwnerPane);
  row->fLevel = 2;
  row->fDisplayText = text;
  fill.job.AddRow(kCrossRefSection, row);
}

void AddCrossRefRow(TInfoFill& fill, TVersion& text, int32_t verse, int32_t range) {
  const TInfoRefParts first = PartsOf(text, verse);
  TInfoRefParts end;
  if (range > 0) end = PartsOf(text, verse + range);
  TCrossRefRec* previous = LastRefOfText(fill, text.GetModuleName());
  TInfoRefParts before;
  if (previous != nullptr) before = PartsOf(text, previous->fVerse + previous->fFurtherVerses);
  std::string suffix;
  const bool european = fill.in.europeanNotation;
  const std::string label =
      MakeCrossRefLabel(before, previous != nullptr, first, range > 0 ? &end : nullptr, european, suffix);
  if (previous != nullptr) previous->fDisplayText += MacRomanToUStr(suffix);
  std::string unused;
  auto* row = new TCrossRefRec(fill.job.fOwnerPane);
  row->fLevel = 1;
  row->fVerse = verse;
  row->fFurtherVerses = range;
  row->fModuleName = text.GetModuleName();
  row->fRefText = MakeCrossRefLabel({}, false, first, range > 0 ? &end : nullptr, european, unused);
  row->fDisplayText = MacRomanToUStr(label);
  fill.job.AddRow(kCrossRefSection, row);
}

// The texts links are resolved in: the display record's two, each only when
// it is of the corpus, else the first installed texts of the corpus.
void TargetTexts(TInfoFill& fill, int16_t corpus, TVersion*& first, TVersion*& second) {
  first = second = nullptr;
  auto corpusOf = [&](const std::string& name) -> int16_t {
    for (const TInfoLibraryEntry& e : fill.in.texts)
      if (e.module && e.name == name) return e.corpus;
    return -1;
  };
  std::string a = corpusOf(fill.in.defaultLink) == corpus ? fill.in.defaultLink : std::string();
  std::string b = corpusOf(fill.in.secondDefaultLink) == corpus ? fill.in.secondDefaultLink : std::string();
  if (a.empty()) std::swap(a, b);
  for (const TInfoLibraryEntry& e : fill.in.texts) {
    if (!a.empty() && !b.empty()) break;
    if (!e.module || e.corpus != corpus) continue;
    if (a.empty())
      a = e.name;
    else if (b.empty() && e.name != a)
      b = e.name;
  }
  if (b.empty()) b = a;
  first = dynamic_cast<TVersion*>(fill.Open(1, a));
  if (first == nullptr) return;
  fill.Use(a);
  second = b == a ? first : dynamic_cast<TVersion*>(fill.Open(1, b));
  if (second == nullptr) second = first;
  fill.Use(second->GetModuleName());
}

// A (book, verse of book) reference of a module converted into a text.
bool ConvertInto(const TProtoVersion& from, int32_t value, TVersion* text, int32_t& verse) {
  if (text == nullptr || !text->fVsTable) return false;
  verse = value;
  bool ok = false;
  ConvertVerse(from.fVsMatch.get(), verse, text->fVsTable.get(), text->fVsMatch.get(), ok);
  return ok && verse != 0 && verse >= -32768 && verse < 32767;
}

void AddCrossRefsOfEntry(TInfoFill& fill, THelpsVersion* tool, const THyperArray& hypers, TVersion* first,
                         TVersion* second) {
  for (int32_t n = 1; n <= hypers.GetCount() && !fill.Cancelled(); ++n) {
    int32_t start = 0, stop = 0, type = 0, range = 0, index = 0;
    hypers.GetRecord(n, start, stop, type, range, index);
    if (type < 2 || type > tool->GetNumFields()) continue;
    TScriptureList* list = InfoScriptureList(tool, type);
    if (list == nullptr) continue;
    bool err = false;
    list->EnsureLoaded(err);
    int16_t book = 0, bookVerse = 0;
    if (err || !list->GetRecord(index, book, bookVerse)) continue;
    int16_t toolVerse = 0;
    if (!list->GetVerseOfEntry(index, toolVerse)) continue;
    int32_t verse = 0;
    TVersion* text = first;
    if (!ConvertInto(*tool, toolVerse, first, verse)) {
      text = second;
      if (second == first || !ConvertInto(*tool, toolVerse, second, verse)) continue;
    }
    AddCrossRefRow(fill, *text, verse, std::max(0, range));
  }
}

}  // namespace

// ---- labels ----

std::string MakeCrossRefLabel(const TInfoRefParts& previous, bool continuation, const TInfoRefParts& first,
                              const TInfoRefParts* last, bool european, std::string& previousSuffix) {
  const std::string chapterMark = european ? "," : ":";
  const bool sameBook = continuation && previous.book == first.book;
  const bool sameChapter = sameBook && previous.chapter == first.chapter;
  std::string label;
  if (!sameBook) label = first.bookText + " ";
  if (!sameChapter) label += first.chapter + chapterMark;
  label += std::to_string(first.verse);
  if (last != nullptr) {
    label += "-";
    if (last->book != first.book || last->chapter != first.chapter) label += last->chapter + chapterMark;
    label += std::to_string(last->verse);
  }
  previousSuffix.clear();
  if (continuation)
    previousSuffix = label.find(chapterMark) != std::string::npos ? ";" : (european ? "." : ",");
  return label;
}

void FillCrossRefSection(TInfoFill& fill) {
  THelpsVersion* tool = nullptr;
  std::string name;
  for (const std::string& candidate : {fill.in.crossRefTool, std::string(kInfoSecondCrossRefTool)}) {
    if (candidate.empty()) continue;
    const bool installed = std::any_of(fill.in.tools.begin(), fill.in.tools.end(), [&](const TInfoLibraryEntry& e) {
      return e.module && e.name == candidate;
    });
    if (!installed) continue;
    tool = dynamic_cast<THelpsVersion*>(fill.Open(2, candidate));
    if (tool != nullptr) {
      name = candidate;
      break;
    }
  }
  if (tool == nullptr || !tool->fDisplayList) return;
  fill.Use(name);
  std::vector<int32_t> entries;
  const int32_t field = FirstScriptureField(tool);
  if (!InfoToolEntriesAtVerse(fill, tool, field, entries)) return;
  TVersion* first = nullptr;
  TVersion* second = nullptr;
  TargetTexts(fill, 0, first, second);
  if (first == nullptr) return;
  const bool boldTitles = name == kInfoBoldTitleCrossRefTool;
  THyperArray* hypers = new THyperArray();
  std::unique_ptr<THyperArray> owned(hypers);
  for (int32_t entry : entries) {
    int32_t start = 0, end = 0;
    if (!ToolEntryParagraphs(tool, entry, false, start, end)) continue;
    for (int32_t p = start; p <= end; ++p) {
      if (fill.Cancelled()) return;
      bool err = false;
      tool->fDisplayList->ReadEntryHypers(hypers, p, err);
      if (err) return;  // a damaged entry ends the section
      if (boldTitles) {
        // Group titles are the bold runs before the links.
        THelpStyleArray styles;
        TCharArray chars;
        int32_t length = 0;
        tool->fDisplayList->ReadEntryText(p, chars, err, length);
        int32_t runCount = 0;
        if (!err) tool->fDisplayList->ReadEntryStyles(styles, p, err, false, runCount);
        if (!err) {
          const std::string text = chars.GetStr(0, length);
          int32_t previousStart = -1;
          int32_t cursor = 1;
          const int32_t runs = styles.GetCount();
          for (int32_t n = 1; n <= hypers->GetCount() && runs > 0; ++n) {
            const int32_t linkStart = hypers->GetStartChar(n);
            while (cursor < runs && styles.GetField(cursor, 1) < linkStart) ++cursor;
            int32_t r = cursor;
            while (r >= 1 && styles.GetField(r, 6) != 1) --r;
            if (r >= 1 && styles.GetField(r, 1) > previousStart) {
              const int32_t from = styles.GetField(r, 1);
              const int32_t to = r < runs ? styles.GetField(r + 1, 1) : static_cast<int32_t>(text.size());
              if (from >= 0 && to > from && to <= static_cast<int32_t>(text.size()))
                AddCrossRefHeading(fill, MacRomanToUStr(text.substr(static_cast<size_t>(from),
                                                                     static_cast<size_t>(to - from))));
            }
            THyperArray one;
            int32_t s = 0, e = 0, t = 0, g = 0, i = 0;
            hypers->GetRecord(n, s, e, t, g, i);
            one.Add(s, e, t, g, i);
            AddCrossRefsOfEntry(fill, tool, one, first, second);
            previousStart = linkStart;
          }
          continue;
        }
        err = false;
      }
      AddCrossRefsOfEntry(fill, tool, *hypers, first, second);
    }
  }
}

// ---- topics ----

namespace {

struct TTopicState {
  std::once_flag once;
  TInfoTopicLoader loader = nullptr;
  TInfoTopicData data;
  bool ok = false;
};
std::mutex gTopicLock;
std::shared_ptr<TTopicState> gTopics = std::make_shared<TTopicState>();

// The topic data, read by the first caller; nil without any.
std::shared_ptr<const TTopicState> TopicData() {
  std::shared_ptr<TTopicState> state;
  {
    std::lock_guard<std::mutex> guard(gTopicLock);
    state = gTopics;
  }
  std::call_once(state->once, [&state] {
    if (state->loader != nullptr) state->ok = state->loader(state->data);
    if (!state->ok) state->data = TInfoTopicData();
  });
  return state->ok ? state : nullptr;
}

TTopicRec* NewTopicRow(TInfoFill& fill, int16_t kind, int16_t level) {
  auto* row = new TTopicRec(fill.job.fOwnerPane);
  row->fKind = kind;
  row->fLevel = level;
  return row;
}

void AddTopicHeading(TInfoFill& fill, const std::u16string& title) {
  TTopicRec* row = NewTopicRow(fill, 1, 1);
  row->fDisplayText = title;
  fill.job.AddRow(kTopicSection, row);
}

TTopicRec* CopyTopic(TInfoFill& fill, const TTopicRec& from, int16_t kind) {
  auto* row = static_cast<TTopicRec*>(from.Clone());
  row->fKind = kind;
  return row;
}

void GroupTopicRowsByCategory(TInfoFill& fill) {
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(kTopicSection);
  std::vector<TInfoDataRec*> front, grouped;
  std::vector<bool> taken(rows.size(), false);
  for (const std::u16string& category : fill.in.topicCategories) {
    bool headed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      auto* topic = static_cast<TTopicRec*>(rows[i]);
      if (taken[i] || category.empty() || !EqualUStrLoose(topic->fUnicodeSecondName, category)) continue;
      if (!headed) {
        TTopicRec* heading = NewTopicRow(fill, 1, 1);
        heading->fDisplayText = category;
        grouped.push_back(heading);
        headed = true;
      }
      grouped.push_back(topic);
      taken[i] = true;
    }
  }
  for (size_t i = 0; i < rows.size(); ++i)
    if (!taken[i]) front.push_back(rows[i]);
  rows = std::move(front);
  rows.insert(rows.end(), grouped.begin(), grouped.end());
}

void AddAtlasAndTimelineTopicRows(TInfoFill& fill, bool& timelineHeading) {
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(kTopicSection);
  const std::vector<std::string>& stored = fill.in.storedCategories;
  auto category = [&](size_t n) { return n >= 1 && n <= stored.size() ? stored[n - 1] : std::string(); };
  std::vector<TTopicRec*> topics;
  for (TInfoDataRec* row : rows) {
    auto* topic = static_cast<TTopicRec*>(row);
    if (topic->fKind == 2) topics.push_back(topic);
  }
  bool placesHeading = false;
  for (TTopicRec* topic : topics) {
    if (fill.Cancelled()) return;
    if (topic->fTitle.empty() || category(7).empty() || topic->fSecondName != category(7)) continue;
    if (!ApplicationKnows(knAtlasHasItemInString, topic->fTitle + "; " + topic->fFirstText)) continue;
    if (!placesHeading) AddTopicHeading(fill, fill.in.placesHeading);
    placesHeading = true;
    fill.job.AddRow(kTopicSection, CopyTopic(fill, *topic, kInfoTopicPlace));
  }
  for (TTopicRec* topic : topics) {
    if (fill.Cancelled()) return;
    const bool event = (!category(1).empty() && topic->fSecondName == category(1)) ||
                       (!category(11).empty() && topic->fSecondName == category(11));
    if (!event || !ApplicationKnows(knTimelineHasItemInString, topic->fTitle + "; " + topic->fFirstText)) continue;
    if (!timelineHeading) AddTopicHeading(fill, fill.in.eventsHeading);
    timelineHeading = true;
    fill.job.AddRow(kTopicSection, CopyTopic(fill, *topic, kInfoTopicEvent));
  }
}

void AddTimelineItemRows(TInfoFill& fill, bool& timelineHeading) {
  TParams params(new TDictionary());
  SetDictionaryLongInt(params.get(), u"generic.verseNum LONGINT", fill.verse);
  SetDictionaryPointer(params.get(), u"generic.module TProtoVersion", static_cast<TObj*>(fill.text));
  TAnswer answer(AskApplication(knTimelineGetItemsWithReference, params.get()));
  TObj* object = nullptr;
  if (answer == nullptr || !GetDictionaryObjectOK(answer.get(), u"generic.listArray TStrArray", object)) return;
  auto* items = dynamic_cast<TStrArray*>(object);
  if (items == nullptr) return;
  if (!timelineHeading) AddTopicHeading(fill, fill.in.eventsHeading);
  timelineHeading = true;
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(kTopicSection);
  for (int32_t n = 1; n <= items->GetCount() && !fill.Cancelled(); ++n) {
    const std::string name = items->Get(n);
    const std::u16string title = MacRomanToUStr(name);
    const bool there = std::any_of(rows.begin(), rows.end(), [&](TInfoDataRec* r) {
      auto* t = static_cast<TTopicRec*>(r);
      return t->fKind == kInfoTopicEvent && t->fLevel == 2 && EqualUStrLoose(t->fUnicodeTitle, title);
    });
    if (there) continue;
    TTopicRec* row = NewTopicRow(fill, kInfoTopicEvent, 2);
    row->fTitle = name;
    row->fUnicodeTitle = title;
    fill.job.AddRow(kTopicSection, row);
  }
}

}  // namespace

void SetInfoTopicLoader(TInfoTopicLoader loader) {
  auto state = std::make_shared<TTopicState>();
  state->loader = loader;
  std::lock_guard<std::mutex> guard(gTopicLock);
  gTopics = std::move(state);
}

void FillTopicsSection(TInfoFill& fill) {
  bool timelineHeading = false;
  std::shared_ptr<const TTopicState> topics = TopicData();
  int32_t standard = fill.verse;
  bool ok = topics != nullptr && fill.in.corpus == 0;
  if (ok) ModuleToStandardVerse(standard, fill.text, ok);
  // Only the 66 books of the standard canon are indexed.
  if (ok) ok = standard >= kVerseBase + 1 && standard <= StandardIndexBeforeBook(kStandardBooks + 1);
  if (ok) {
    const auto found = topics->data.verseIndex.find(std::to_string(int64_t{standard} + 32767));
    if (found != topics->data.verseIndex.end()) {
      const std::string& list = found->second;
      size_t from = 0;
      while (from <= list.size() && !fill.Cancelled()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        const std::string number = list.substr(from, comma - from);
        from = comma + 1;
        char* end = nullptr;
        const long value = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || end == number.c_str() || value < 0 || value > INT32_MAX) continue;
        const auto topic = topics->data.topics.find(static_cast<int32_t>(value));
        if (topic == topics->data.topics.end()) continue;
        TTopicRec* row = NewTopicRow(fill, 2, 2);
        row->fEntryValue = static_cast<int32_t>(value);
        row->fTitle = topic->second.name;
        row->fUnicodeTitle = MacRomanToUStr(topic->second.name);
        row->fSecondName = topic->second.category;
        row->fUnicodeSecondName = MacRomanToUStr(topic->second.category);
        row->fFirstText = topic->second.description;
        fill.job.AddRow(kTopicSection, row);
      }
      GroupTopicRowsByCategory(fill);
      AddAtlasAndTimelineTopicRows(fill, timelineHeading);
    }
  }
  if (!fill.Cancelled()) AddTimelineItemRows(fill, timelineHeading);
}

// ---- parallels ----

void SplitLeadingNumber(const std::string& text, int32_t& number, std::string& rest) {
  number = 0;
  size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100000000) {
    number = number * 10 + (text[i] - '0');
    ++i;
  }
  if (i == 0) {
    rest = text;
    return;
  }
  while (i < text.size() && text[i] != ' ') ++i;
  rest = i < text.size() ? text.substr(i + 1) : std::string();
}

namespace {

void AddParallelColumnRows(TInfoFill& fill, TParallelVersion& parallel, const std::string& title, int32_t order,
                           const TIntArray& pairs, TVersion* first, TVersion* second) {
  const int32_t count = pairs.Count() / 2;
  if (count == 0) return;
  auto* heading = new TParallelRec(fill.job.fOwnerPane);
  heading->fParallelModule = parallel.GetModuleName();
  heading->fDisplayText = MacRomanToUStr(title);
  heading->fGroup = order;
  fill.job.AddRow(kParallelSection, heading);
  std::vector<int32_t> group;
  for (int32_t n = 1; n <= count && !fill.Cancelled(); ++n) {
    const int32_t book = pairs.Get(2 * n - 1);
    const int32_t verse = pairs.Get(2 * n);
    if (book != 0) {
      // A reference of the parallel's book, carried as canon and verse of book.
      const int32_t canon = parallel.fVsMatch ? parallel.fVsMatch->CanonOfBook(book) : 0;
      if (canon > 0 && verse > 0 && verse < kBookRelativeBase) group.push_back(canon * kBookRelativeBase + verse);
      continue;
    }
    if (group.empty()) continue;
    TVersion* text = nullptr;
    int32_t converted = 0;
    if (ConvertInto(parallel, group.front(), first, converted))
      text = first;
    else if (ConvertInto(parallel, group.front(), second, converted))
      text = second;
    if (text != nullptr) {
      TRefList list(text);
      for (int32_t value : group)
        if (ConvertInto(parallel, value, text, converted)) list.AddRef(converted);
      TParams params(new TDictionary());
      SetDictionaryPointer(params.get(), u"generic.module TProtoVersion", static_cast<TObj*>(text));
      SetDictionaryPointer(params.get(), u"generic.refList TRefList", static_cast<TObj*>(&list));
      TAnswer answer(AskApplication(knRefListToString, params.get()));
      TObj* chars = nullptr;
      std::string reference;
      if (answer != nullptr && GetDictionaryObjectOK(answer.get(), u"generic.textChars TTextChars", chars))
        if (auto* t = dynamic_cast<TTextChars*>(chars)) reference = t->GetText();
      if (!reference.empty()) {
        auto* row = new TParallelRec(fill.job.fOwnerPane);
        row->fModuleName = text->GetModuleName();
        row->fParallelModule = parallel.GetModuleName();
        row->fModuleTitle = MacRomanToUStr(title);
        row->fRefText = reference;
        row->fReference = MacRomanToUStr(reference);
        row->fGroup = order;
        fill.job.AddRow(kParallelSection, row);
      }
    }
    group.clear();
  }
}

}  // namespace

void FillParallelsSection(TInfoFill& fill) {
  TVersion* first = nullptr;
  TVersion* second = nullptr;
  TargetTexts(fill, 0, first, second);
  if (first == nullptr) return;
  constexpr int32_t kVerseField = 3;
  for (const TInfoLibraryEntry& e : fill.in.parallels) {
    if (fill.Cancelled()) return;
    if (!e.module) continue;
    auto* parallel = dynamic_cast<TParallelVersion*>(fill.Open(3, e.name));
    if (parallel == nullptr || !parallel->fFields || parallel->HasLoadError()) continue;
    fill.Use(e.name);
    const THelpWdListInfo* info = parallel->fFields->GetInfo(kVerseField);
    auto* list = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
    if (list == nullptr || info->wdGroupIndex == nullptr || !parallel->fVsTable) continue;
    int32_t verse = fill.verse;
    bool ok = false;
    ConvertVerse(fill.text->fVsMatch.get(), verse, parallel->fVsTable.get(), parallel->fVsMatch.get(), ok);
    if (!ok || verse == 0 || verse < -32768 || verse > 32767) continue;
    bool err = false;
    list->EnsureLoaded(err);
    int32_t index = 0;
    bool found = false;
    if (!err) list->FindVerse(static_cast<int16_t>(verse), index, found);
    if (!found) continue;
    THelpsRefList columns(parallel);
    if (!info->wdGroupIndex->ReadWordRefs(index, columns)) continue;
    auto* heading = new TParallelRec(fill.job.fOwnerPane);
    heading->fParallelModule = e.name;
    heading->fModuleTitle = e.title.empty() ? MacRomanToUStr(e.name) : e.title;
    fill.job.AddRow(kParallelSection, heading);
    for (int32_t n = 1; n <= columns.GetCount() && !fill.Cancelled(); ++n) {
      const auto unit = static_cast<int32_t>(columns.RefAt(n));
      if (unit < 1 || unit > parallel->GetNumUnits()) continue;
      std::string text, title;
      int32_t order = 0;
      parallel->GetUnitText(unit, text);
      SplitLeadingNumber(text, order, title);
      TIntArray pairs;
      int32_t count = 0;
      bool readErr = false;
      parallel->ReadUnitRefs(unit, count, readErr, pairs);
      if (readErr) continue;
      AddParallelColumnRows(fill, *parallel, title, order, pairs, first, second);
    }
  }
}

// ---- the word list ----

namespace {

// A word's verses in the text, kept per text and word form from one job to
// the next: finding them searches the word's index.
struct TWordVerses {
  bool ok = false;
  int32_t wordNumber = 0;
  std::vector<int32_t> verses;  // ascending
};
class TInfoWordCache : public TObj {
 public:
  std::string ClassName() const override { return "TInfoWordCache"; }
  std::string textName;
  std::unordered_map<std::string, TWordVerses> words[3];
};
constexpr size_t kMaxCachedWords = 50000;

TInfoWordCache& WordCache(TInfoFill& fill) {
  auto* cache = dynamic_cast<TInfoWordCache*>(fill.context.keep);
  if (cache == nullptr) {
    delete fill.context.keep;
    cache = new TInfoWordCache();
    fill.context.keep = cache;
  }
  if (cache->textName != fill.in.textName) {
    cache->textName = fill.in.textName;
    for (auto& map : cache->words) map.clear();
  }
  return *cache;
}

const TWordVerses& WordVerses(TInfoFill& fill, int32_t part, const std::string& word) {
  TInfoWordCache& cache = WordCache(fill);
  auto& map = cache.words[part];
  auto found = map.find(word);
  if (found != map.end()) return found->second;
  if (map.size() >= kMaxCachedWords) map.clear();
  TWordVerses& entry = map[word];
  TWordList* list = fill.text->WordListOfKind(part);
  TIndexList* index = fill.text->fIndexLists[static_cast<size_t>(part)].get();
  if (list == nullptr || index == nullptr) return entry;
  TWdGroup group;
  std::string typed = word;
  int32_t firstIndex = 0;
  bool parsed = false;
  list->FindTerm(false, typed, &group, firstIndex, parsed);
  if (!parsed || group.GetHitCount() == 0) return entry;
  const std::vector<int32_t> numbers = group.HitWords();
  entry.wordNumber = numbers.front();
  for (int32_t w : numbers) {
    TRefList refs(fill.text);
    if (!index->ReadWordRefs(w, refs, true)) return entry;
    for (int32_t n = 1; n <= refs.GetCount(); ++n) entry.verses.push_back(static_cast<int32_t>(refs.RefAt(n)));
  }
  std::sort(entry.verses.begin(), entry.verses.end());
  entry.verses.erase(std::unique(entry.verses.begin(), entry.verses.end()), entry.verses.end());
  entry.ok = true;
  return entry;
}

// Sum of exp(-0.05 d^2) x 1.0015 - 0.0015 over the word's verses, d the
// distance from the current verse. Terms further than 60 verses add
// nothing measurable to the exponential, so only the near ones are summed.
double NearnessScore(const std::vector<int32_t>& verses, int32_t current) {
  constexpr int32_t kReach = 60;
  auto from = std::lower_bound(verses.begin(), verses.end(), current - kReach);
  auto to = std::upper_bound(verses.begin(), verses.end(), current + kReach);
  double near = 0.0;
  for (auto it = from; it != to; ++it) {
    const double d = static_cast<double>(*it) - current;
    near += std::exp(-0.05 * d * d);
  }
  return near * 1.0015 - 0.0015 * static_cast<double>(verses.size());
}

bool Before(const TWordListRec& a, const TWordListRec& b, int16_t sort) {
  switch (sort) {
    case 1: return a.fScore > b.fScore;
    case 2: return a.fVerseCount > b.fVerseCount;
    case 3: return a.fWordNumber < b.fWordNumber;
    default: return false;
  }
}

// The word list the section shows: lexical forms when the text has them and
// the pane asks for them; else a text without lexical forms that carries a
// second word form lists that form; else the words as they stand.
int32_t WordListPart(const TVersion& text, int16_t wordListType) {
  const auto has = [&text](int32_t part) {
    return text.WordListOfKind(part) != nullptr && text.fIndexLists[static_cast<size_t>(part)] != nullptr;
  };
  if (has(2)) return wordListType == 2 ? 2 : 0;
  if (text.WordListOfKind(2) == nullptr && has(3)) return 3;
  return 0;
}

}  // namespace

bool GetLexicalFormOfWord(const TVersion& text, int32_t number, std::string& form, std::string& keyText,
                          std::string& gloss) {
  form.clear();
  keyText.clear();
  gloss.clear();
  TWordList* forms = text.WordListOfKind(2);
  if (forms == nullptr || number < 1 || number > forms->GetCount()) return false;
  forms->GetWord(number, false, false, form);
  if (form.empty()) return false;
  // A key-numbered text files its lexical forms under their key numbers: the
  // key index gives the key's place in the Greek list, or, for a Hebrew key,
  // in the Hebrew list after the Greek keys.
  TWordList* index = text.fKeyLists[0].get();
  TWordList* greek = text.fKeyLists[1].get();
  TWordList* hebrew = text.fKeyLists[2].get();
  int32_t at = 0;
  if (index == nullptr || !index->FindWord(form, at) || at < 1) return true;
  index->GetWord(at, false, false, keyText);
  if (form.front() == 'H') {
    const int32_t n = at - (greek != nullptr ? greek->GetCount() : 0);
    if (hebrew != nullptr && n >= 1 && n <= hebrew->GetCount()) hebrew->GetWord(n, false, false, gloss);
  } else if (greek != nullptr && at <= greek->GetCount()) {
    greek->GetWord(at, false, false, gloss);
  }
  return true;
}

void FillWordListSection(TInfoFill& fill) {
  TVersion* text = fill.text;
  if (text == nullptr || !text->fTextList) return;
  const int32_t part = WordListPart(*text, fill.in.wordListType);
  const int16_t sort = fill.in.wordListSort >= 1 && fill.in.wordListSort <= 4 ? fill.in.wordListSort : 1;
  TWordList* list = text->WordListOfKind(part);
  if (list == nullptr) return;
  TLongIntArray codes;
  bool err = false;
  int32_t count = 0;
  text->fTextList->ReadEntryWords(fill.verse, true, err, count, codes, part);
  if (err) return;
  const int32_t listSize = list->GetCount();
  std::vector<int32_t> seen;
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(kWordSection);
  for (int32_t position = 1; position <= std::min(count, codes.Count()) && !fill.Cancelled(); ++position) {
    const int32_t code = codes.Get(position);
    if (code == 0 || text->IsEndWordCode(code) || text->IsSpecialWordCode(code) || text->IsBlankWordCode(code))
      continue;
    if (std::find(seen.begin(), seen.end(), code) != seen.end()) continue;
    seen.push_back(code);
    const int32_t number = text->WordNumberFromCode(listSize, code);
    if (number < 1 || number > listSize) continue;
    std::string word, keyText, gloss;
    if (part == 2)
      GetLexicalFormOfWord(*text, number, word, keyText, gloss);
    else
      list->GetWord(number, false, false, word);
    if (word.empty()) continue;
    const TWordVerses& verses = WordVerses(fill, part, word);
    if (!verses.ok) continue;  // not a search term: no row
    auto* row = new TWordListRec(fill.job.fOwnerPane);
    row->fWord = keyText.empty() ? word : keyText;
    row->fLemma = gloss;
    if (keyText.empty()) row->fUnicodeWord = text->IsUnicode() ? AnsiToUStr(word) : std::u16string();
    row->fWordNumber = verses.wordNumber;
    row->fVerseCount = static_cast<int32_t>(verses.verses.size());
    row->fScore = NearnessScore(verses.verses, fill.verse);
    if ((sort == 1 || sort == 2) && verses.verses.empty()) {
      row->fNote = fill.in.notFoundNote;
      row->fThirdText = UStrToAnsi(row->fNote);  // shown after the word
      row->fScore = kNotFoundScore;
    }
    rows.push_back(row);
  }
  if (sort == 4 || fill.Cancelled()) return;
  // Equal keys keep their verse order.
  std::stable_sort(rows.begin(), rows.end(), [sort](TInfoDataRec* a, TInfoDataRec* b) {
    return Before(*static_cast<TWordListRec*>(a), *static_cast<TWordListRec*>(b), sort);
  });
}
