#include "search/tab/pane_selection_search.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "platform/services/alert_utils.h"
#include "app/commands/selection_search.h"
#include "search/search_services.h"
#include "search/tab/selected_word_text.h"
#include "search/tab/selection_search_text.h"
#include "search/tab/selection_tag_texts.h"
#include "text/user/text_chars.h"
#include "text/user/text_group.h"

namespace {

constexpr int32_t kKeyPart = 1;
constexpr int32_t kLemmaPart = 2;

// The verse (as reference lists hold it) of a pane text's element.
bool ElementVerse(TProtoPaneDoc& document, int32_t element, int64_t& verse) {
  auto* list = dynamic_cast<TProtoRefList*>(document.GetRefList());
  if (list == nullptr || element < 1) return false;
  if (!list->fEntireModule && element > list->GetCount()) return false;
  verse = list->RefAt(element);
  return true;
}

// The current pane of a pane document and its text, when the text has its
// word and display lists and the pane its text.
bool SelectionText(TProtoPaneDoc* document, TProtoPane*& pane, TVersion*& version) {
  pane = document != nullptr ? document->GetCurrentPane() : nullptr;
  version = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  return version != nullptr && paneText != nullptr && version->fTextList != nullptr &&
         version->fDisplayList != nullptr;
}

// The selection in a pane: its verse and its first and last character
// offsets. A selection over several verses is refused with an alert.
struct TPaneSelection {
  int64_t verse = 0;
  int32_t firstOffset = 0, lastOffset = 0;
};

bool SelectionVerse(TProtoPaneDoc& document, TProtoPane& pane, TPaneSelection& selection) {
  int32_t firstElement = 0, lastElement = 0;
  pane.GetSelectionRange(firstElement, lastElement, selection.firstOffset, selection.lastOffset);
  if (firstElement < lastElement) {
    ShowListAlertMac(kSelectionAlertList, kSelectionSpansVerses, std::string());
    return false;
  }
  return ElementVerse(document, firstElement, selection.verse);
}

// The selected characters give the first and last word of the verse.
bool SelectedWordRange(TVersion& version, const TPaneSelection& selection, int16_t& firstWord, int16_t& lastWord) {
  const int64_t verse = selection.verse;
  const int32_t firstOffset = selection.firstOffset, lastOffset = selection.lastOffset;
  bool err = false;
  version.fDisplayList->FindWordAtPosition(verse, firstOffset, firstWord, err, true, nullptr);
  // The end offset is one past the selection's last character.
  const int32_t endOffset = lastOffset > firstOffset ? lastOffset - 1 : firstOffset;
  if (!err) version.fDisplayList->FindWordAtPosition(verse, endOffset, lastWord, err, false, nullptr);
  if (err) return false;
  firstWord = std::max<int16_t>(firstWord, 1);
  lastWord = std::max(lastWord, firstWord);
  return true;
}

// The lemma without what follows its "_" (a sense number), unless it ends in "0".
std::string LemmaSearchText(std::string lemma) {
  const size_t underscore = lemma.find('_');
  if (underscore != std::string::npos && !lemma.empty() && lemma.back() != '0') lemma.erase(underscore);
  return lemma;
}

bool SearchTextHook(TDocument* document, TProtoVersion* module, bool formA, bool formB, std::string& text) {
  return BuildSelectionSearchText(document, module, formA, formB, text);
}

// The stored key of the first selected word ("G0026"), for a tool's key field.
bool SelectedKeyHook(TDocument* document, TTextChars& buffer, bool& hebrew) {
  hebrew = false;
  std::vector<std::string> stored;
  if (!SelectedWordTexts(dynamic_cast<TProtoPaneDoc*>(document), true, stored)) return false;
  KeyNumberEntryText(stored.front(), false, hebrew);
  buffer.Clear();
  buffer.Append(stored.front());
  buffer.fUserFlag1 = hebrew;
  return true;
}

// A tool search for the selection: the stored keys of a key-numbered text,
// else the lemmas of a tagged one.
bool ToolSearchTextHook(TDocument* document, TTextChars& buffer, int16_t, bool, int32_t, int32_t, bool) {
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  auto* version = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  if (version == nullptr) return false;
  std::string text;
  bool hebrew = false;
  if (version->fKeyNumbers) {
    std::vector<std::string> stored;
    if (!SelectedWordTexts(paneDoc, true, stored)) return false;
    for (const std::string& key : stored) {
      if (!text.empty()) text += ' ';
      text += key;
      KeyNumberEntryText(key, false, hebrew);
    }
  } else if (!version->fTagged || !SelectedWordsSearchText(paneDoc, false, false, text, hebrew)) {
    return false;
  }
  buffer.Clear();
  buffer.Append(text);
  buffer.fUserFlag1 = hebrew;
  return true;
}

}  // namespace

bool SelectedWordTexts(TProtoPaneDoc* document, bool keyMode, std::vector<std::string>& stored) {
  stored.clear();
  TProtoPane* pane = nullptr;
  TVersion* version = nullptr;
  if (!SelectionText(document, pane, version)) return false;
  TPaneSelection selection;
  if (!SelectionVerse(*document, *pane, selection)) return false;
  const int64_t verse = selection.verse;
  TWordList* list = version->WordListOfKind(keyMode ? 1 : 2);
  if (list == nullptr) return false;
  int16_t firstWord = 1, lastWord = 1;
  if (!SelectedWordRange(*version, selection, firstWord, lastWord)) return false;
  bool err = false;

  TLongIntArray codes;
  int32_t count = 0;
  version->fTextList->ReadEntryWords(static_cast<int32_t>(verse), true, err, count, codes,
                                     keyMode ? kKeyPart : kLemmaPart);
  if (err) return false;
  const int32_t listSize = list->GetCount();
  for (int32_t position = firstWord; position <= lastWord && position <= count && position <= codes.Count();
       ++position) {
    bool isEnd = false, isSpecial = false;
    const int32_t word = version->ClassifyWordCode(listSize, codes.Get(position), isEnd, isSpecial);
    if (isEnd || isSpecial || word < 1 || word > listSize) continue;
    std::string text;
    list->GetWord(word, false, false, text);
    if (!text.empty()) stored.push_back(text);
  }
  return !stored.empty();
}

bool SelectedWordCodes(TProtoPaneDoc* document, std::vector<TSelectedWordCode>& codes) {
  codes.clear();
  TProtoPane* pane = nullptr;
  TVersion* version = nullptr;
  if (!SelectionText(document, pane, version)) return false;
  TWordList* lemmas = version->WordListOfKind(2);
  TWordList* forms = version->WordListOfKind(0);
  if (lemmas == nullptr) return false;
  TPaneSelection selection;
  if (!SelectionVerse(*document, *pane, selection)) return false;
  const int64_t verse = selection.verse;
  int16_t firstWord = 1, lastWord = 1;
  if (!SelectedWordRange(*version, selection, firstWord, lastWord)) return false;
  bool err = false;

  TLongIntArray lemmaCodes, formCodes;
  int32_t lemmaCount = 0, formCount = 0;
  version->fTextList->ReadEntryWords(static_cast<int32_t>(verse), true, err, lemmaCount, lemmaCodes, kLemmaPart);
  if (!err) version->fTextList->ReadEntryWords(static_cast<int32_t>(verse), true, err, formCount, formCodes, 0);
  TIntArray* positions = nullptr;
  int32_t positionCount = 0;
  if (!err) version->fDisplayList->ReadEntryBytes(positions, version->fDisplayList->EntryOf(verse), err, positionCount);
  std::unique_ptr<TIntArray> ownedPositions(positions);
  if (err) return false;
  auto wordOf = [&](TWordList* list, const TLongIntArray& from, int32_t position, bool& special) {
    std::string text;
    if (list == nullptr || position > from.Count()) return text;
    bool isEnd = false, isSpecial = false;
    const int32_t size = list->GetCount();
    const int32_t word = version->ClassifyWordCode(size, from.Get(position), isEnd, isSpecial);
    special = isEnd || isSpecial;
    if (!special && word >= 1 && word <= size) list->GetWord(word, false, false, text);
    return text;
  };
  // One position past the selection tells whether its last word shares its display position.
  const int32_t last = std::min<int32_t>(lastWord + 1, std::min(lemmaCount, lemmaCodes.Count()));
  for (int32_t position = firstWord; position <= last; ++position) {
    TSelectedWordCode code;
    bool special = false;
    code.lemma = LemmaSearchText(wordOf(lemmas, lemmaCodes, position, special));
    code.special = special || code.lemma.empty();
    bool formSpecial = false;
    code.form = wordOf(forms, formCodes, position, formSpecial);
    code.displayPosition = ownedPositions != nullptr && position <= ownedPositions->Count()
                               ? ownedPositions->Get(position)
                               : -position;
    code.selected = position <= lastWord;
    codes.push_back(code);
  }
  return true;
}

bool SelectedWordsSearchText(TProtoPaneDoc* document, bool keyMode, bool keyCommand, std::string& text,
                             bool& hebrewKey, std::string* alternative) {
  text.clear();
  hebrewKey = false;
  if (!keyMode) {
    // Lemmas: a word whose display position the next code shares is also given by its form.
    std::vector<TSelectedWordCode> codes;
    if (!SelectedWordCodes(document, codes)) return false;
    std::string second;
    LemmaListWithForms(codes, text, second);
    if (alternative != nullptr) *alternative = second;
    return !text.empty();
  }
  std::vector<std::string> stored;
  if (!SelectedWordTexts(document, keyMode, stored)) return false;
  std::vector<TSelectionWord> words;
  for (const std::string& one : stored) {
    TSelectionWord entry;
    entry.text = keyMode ? KeyNumberEntryText(one, keyCommand, hebrewKey) : LemmaSearchText(one);
    words.push_back(entry);
  }
  text = JoinSelectionWords(words, keyMode, keyCommand);
  return true;
}

bool BuildSelectionSearchText(TDocument* document, TProtoVersion* module, bool byKey, bool byRoot,
                              std::string& text) {
  text.clear();
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  TProtoVersion* paneModule = pane != nullptr ? pane->fModule : nullptr;
  if (paneModule == nullptr) return false;
  // A given module only decides what kind of text is wanted; the words are the pane's.
  const TProtoVersion* flags = module != nullptr ? module : paneModule;
  auto* version = dynamic_cast<TVersion*>(paneModule);
  const bool keyed = version != nullptr && version->fKeyNumbers;
  bool hebrewKey = false;
  // By root: the lemmas of a tagged Greek or Hebrew text cut to the roots of
  // the loaded roots module; without one the text's own key numbers stand in.
  const int16_t language = paneModule->fLang;
  if (byKey && byRoot && paneModule->fTagged && (language == 2 || language == 3) &&
      gSearchServiceHooks.rootsModule != nullptr && gSearchServiceHooks.rootsModule(language) != nullptr) {
    std::vector<std::string> lemmas;
    if (!SelectedWordTexts(paneDoc, false, lemmas)) return false;
    std::vector<TSelectedTag> tags;
    for (const std::string& lemma : lemmas) tags.push_back(TSelectedTag{lemma, std::string(), false});
    return SelectedWordTagsText(tags, false, language == 3, language == 3 ? ERootsKind::kHebrew : ERootsKind::kGreek,
                                true, text);
  }
  if (byKey && keyed) return SelectedWordsSearchText(paneDoc, true, true, text, hebrewKey);
  // An untagged text is searched by the selected characters themselves.
  if (!flags->fTagged) return SelectedWordText(paneDoc, false, false, text);
  // The selection's lemmas as they are tagged; only the direct requests give
  // a word by its form as well.
  std::vector<std::string> lemmas;
  if (!SelectedWordTexts(paneDoc, false, lemmas)) return false;
  std::vector<TSelectionWord> words;
  for (const std::string& lemma : lemmas) words.push_back(TSelectionWord{LemmaSearchText(lemma), false});
  text = JoinSelectionWords(words, false, false);
  return true;
}

void InstallSelectionSearchHook() {
  gPaneCommandHooks.selectionSearchText = &SearchTextHook;
  gSelectionHooks.selectedKey = &SelectedKeyHook;
  gSelectionHooks.buildSearchText = &ToolSearchTextHook;
}

void RemoveSelectionSearchHook() {
  gPaneCommandHooks.selectionSearchText = nullptr;
  gSelectionHooks.selectedKey = nullptr;
  gSelectionHooks.buildSearchText = nullptr;
}
