#include "search/phrases/phrase_commands.h"

#include <cctype>

#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/text/word_group.h"
#include "platform/text/string_lists.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/tag_set.h"

TFindPhraseWindowHook gFindPhraseWindowHook = nullptr;

namespace {

std::string ReadCommandArgumentTrimmed(const std::string& text) {
  int16_t position = 0;
  return ReadCommandArgument(text, position);
}

}  // namespace

namespace {

std::string EntryText(const TParseBuild& build) {
  std::string text;
  for (int32_t i = 0; i < build.fEntryLength; ++i) text += static_cast<char>(build.At(i));
  return text;
}

TPhraseTextInfo InfoOf(const TVersion* text) {
  TPhraseTextInfo info;
  if (text != nullptr) {
    info.language = text->fEffectiveLanguage;
    info.lexicalTagging = text->fHasLexicalForms;
    info.keyNumbers = text->fKeyNumbers;
  }
  return info;
}

}  // namespace

void ReadPartialPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position) {
  const std::string argument = ReadCommandArgument(EntryText(build), position);
  int16_t skipped = 0;
  error = ReadPartialPhraseArg(argument, skipped);
  if (error != 0 || term == nullptr) return;
  term->fMaxSkipped = skipped;
  term->fPartialPhrase = true;
}

void ReadInterTextPhraseCommand(TParseBuild& build, TWdSequence* term, int16_t& error, int16_t& position) {
  const std::string argument = ReadCommandArgument(EntryText(build), position);
  const TPhraseTextInfo self = InfoOf(build.Text());
  TPhraseArgs args;
  error = ReadInterTextPhraseArgs(argument, self.lexicalTagging, args);
  if (error != 0) return;
  if (gFindPhraseWindowHook == nullptr) {
    error = kNotSearchableIndex;
    return;
  }
  TPhraseWindow* other = gFindPhraseWindowHook(build.fDocument, args.windowName);
  if (other == nullptr) {
    error = 74;
    return;
  }
  const bool searchTab = build.fDocument != nullptr && build.fDocument->GetDocKind() == kSearchTabKind;
  error = CheckPhraseWindows(searchTab, other->IsSearchWindow(), self, InfoOf(other->Text()), args.kind);
  if (error != 0) return;
  if (other->NestedRuns() > 2) {
    error = 77;
    return;
  }
  if (!other->RunIfNeeded()) {
    error = -1;
    return;
  }
  TVersion* thisText = build.Text();
  TVersion* otherText = other->Text();
  if (term == nullptr || thisText == nullptr || otherText == nullptr) return;
  error = BuildPhraseTable(*thisText, *otherText, other->ResultVerses(), *term, args,
                           [other](int32_t done, int32_t total) { return other->KeepGoing(done, total); });
}

TWdGroup* ReadWindowWordsCommand(TParseBuild& build, int16_t& error, int16_t& position, int16_t& code) {
  std::string argument = ReadCommandArgument(EntryText(build), position);
  TVersion* thisText = build.Text();
  error = 0;
  code = thisText != nullptr && thisText->fTagged ? kPhraseLexicalForms : kPhraseWordForms;
  if (!argument.empty() && argument[0] == '=') {
    const size_t blank = argument.find(' ');
    const char typed = argument.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(argument[1]))) : 0;
    code = 0;
    for (int16_t i = 1; i <= 3 && blank != std::string::npos && code == 0; ++i) {
      std::string name;
      GetListStringMac(10801, i, name);
      if (!name.empty() && std::tolower(static_cast<unsigned char>(name[0])) == typed)
        code = i == 1 ? kCondTagName : i == 2 ? kPhraseWordForms : kPhraseKeyNumbers;
    }
    if (code == 0) {
      error = 42;
      return nullptr;
    }
    argument = ReadCommandArgumentTrimmed(argument.substr(blank + 1));
  }
  TPhraseWindow* other = gFindPhraseWindowHook != nullptr ? gFindPhraseWindowHook(build.fDocument, argument) : nullptr;
  if (other == nullptr) {
    error = gFindPhraseWindowHook != nullptr ? 74 : kNotSearchableIndex;
    return nullptr;
  }
  if (other->IsDocument(build.fDocument) || other->NestedRuns() > 2) {
    error = 77;
    return nullptr;
  }
  const bool searchTab = build.fDocument != nullptr && build.fDocument->GetDocKind() == kSearchTabKind;
  TVersion* otherText = other->Text();
  if (!searchTab || !other->IsSearchTab() || thisText == nullptr || otherText == nullptr) {
    error = 133;
    return nullptr;
  }
  const TPhraseTextInfo self = InfoOf(thisText);
  const TPhraseTextInfo them = InfoOf(otherText);
  if (code != kPhraseKeyNumbers && self.language != them.language) error = 78;
  else if (code == kPhraseKeyNumbers && !(self.keyNumbers && them.keyNumbers)) error = 135;
  else if ((code == kCondTagName || code == kPhraseLexicalForms) && !(thisText->fTagged && otherText->fTagged))
    error = 134;
  if (error != 0) return nullptr;
  if (!other->RunIfNeeded()) {
    error = -1;
    return nullptr;
  }
  return BuildWindowWordGroup(*thisText, *other, error, code);
}

TWdGroup* BuildWindowWordGroup(TVersion& thisText, TPhraseWindow& other, int16_t& error, int16_t kind) {
  TVersion* otherText = other.Text();
  TProtoWordList* thisList = PhraseWordList(thisText, kind);
  TProtoWordList* otherList = otherText != nullptr ? PhraseWordList(*otherText, kind) : nullptr;
  if (thisList == nullptr || otherList == nullptr) {
    error = kSearchCancelled;
    return nullptr;
  }
  auto group = std::make_unique<TWdGroup>();
  error = FillWindowWordGroup(*group, other.FoundWords(kind), thisList, otherList, otherText == &thisText, kind,
                              otherText->BlankWordCode());
  if (error != 0) return nullptr;
  return group.release();
}

TProtoWordList* PhraseWordList(const TVersion& text, int16_t kind) {
  switch (kind) {
    case kPhraseWordForms: return text.WordListOfKind(0);
    case kPhraseLexicalForms: return text.WordListOfKind(2);
    case kPhraseKeyNumbers:
    case 22:
    case 23: return text.WordListOfKind(1);
    default: return nullptr;
  }
}

int16_t CollectTextPhrases(TVersion& text, const std::vector<int32_t>& verses, int16_t kind,
                           TPhraseCollector& collector, const std::function<bool(int32_t, int32_t)>& keepGoing) {
  TProtoWordList* list = PhraseWordList(text, kind);
  if (list == nullptr || text.fTextList == nullptr) return kModuleReadErrorIndex;
  const int32_t part = kind == kPhraseWordForms ? 0 : kind == kPhraseKeyNumbers ? 1 : 2;
  const int32_t listSize = list->GetCount();
  TLongIntArray codes;
  std::vector<int32_t> words;
  const int32_t total = static_cast<int32_t>(verses.size());
  for (int32_t v = 0; v < total; ++v) {
    codes.Clear();
    bool err = false;
    int32_t n = 0;
    text.fTextList->ReadEntryWords(verses[static_cast<size_t>(v)], true, err, n, codes, part);
    if (err) return kModuleReadErrorIndex;
    words.clear();
    for (int32_t p = 1; p <= n && p <= codes.Count(); ++p) {
      bool isEnd = false, isSpecial = false;
      const int32_t w = text.ClassifyWordCode(listSize, codes.Get(p), isEnd, isSpecial);
      const bool counted = kind == kPhraseKeyNumbers ? w != 0 : (w > 0 && !isEnd && !isSpecial);
      if (counted) words.push_back(w);
    }
    collector.AddVerse(words);
    if (keepGoing && !keepGoing(v + 1, total)) return kSearchCancelled;
  }
  return 0;
}

int16_t BuildPhraseTable(TVersion& thisText, TVersion& otherText, const std::vector<int32_t>& verses,
                         TWdSequence& term, const TPhraseArgs& args,
                         const std::function<bool(int32_t, int32_t)>& keepGoing) {
  TProtoWordList* otherList = PhraseWordList(otherText, args.kind);
  TProtoWordList* thisList = PhraseWordList(thisText, args.kind);
  if (otherList == nullptr || thisList == nullptr) return kModuleReadErrorIndex;
  const int16_t language = otherText.fEffectiveLanguage;
  // The special key-number code of the other text stands for itself.
  const int32_t specialKey = otherText.BlankWordCode();
  std::vector<int32_t> stops =
      CollectStopWords(otherList, language, args.kind, otherText.fHasLexicalForms, specialKey);
  std::vector<int32_t> ignored;
  if (language == 3) ignored = CollectIgnoredWords(PhraseWordList(otherText, args.kind == kPhraseLexicalForms
                                                                                  ? kPhraseLexicalForms
                                                                                  : kPhraseWordForms),
                                                   args.kind);
  TPhraseCollector collector(args.length, stops, ignored);
  const int16_t error = CollectTextPhrases(otherText, verses, args.kind, collector, keepGoing);
  if (error != 0) return error;
  auto phrases = std::make_unique<TLongIntArray>();
  int32_t count = collector.Finish(*phrases);
  if (&thisText != &otherText) {
    count = CarryPhrasesOver(*phrases, args.length, args.maxMissing, [&](int32_t word) {
      std::string text;
      otherList->GetWord(word, false, false, text);
      int32_t index = 0;
      bool found = thisList->FindExactWord(text, index);
      if (!found) found = thisList->FindWord(text, index);
      return found ? index : 0;
    });
  }
  ApplyPhraseTable(term, args, std::move(phrases), count, stops);
  return 0;
}
