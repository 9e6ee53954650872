#include "app/messages/query_messages.h"

#include <algorithm>

#include "app/messages/message_entry.h"

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "platform/data/dictionary.h"
#include "settings/appearance/installed_modules.h"
#include "text/conversion/legacy_convert.h"
#include "text/user/text_chars.h"

TQueryMessageHooks gQueryMessageHooks;

namespace {

TDictionary* Answer(TDictionary*& answer) {
  if (answer == nullptr) answer = new TDictionary();
  return answer;
}

void AnswerExists(TDictionary*& answer, bool exists) {
  SetDictionaryBoolean(Answer(answer), u"generic.exists BOOLEAN", exists);
}

TActionResult TrueOrNil(bool yes) { return yes ? reinterpret_cast<TActionResult>(gObjectTrue) : 0; }


TActionResult TextOfReference(TDictionary* params, TDictionary*& answer) {
  const TQueryMessageHooks& h = gQueryMessageHooks;
  std::string module;
  std::string reference;
  bool citation = false;
  if (params == nullptr || !GetDictionaryStringOK(params, u"module.name Str", module) ||
      !GetDictionaryStringOK(params, u"appleEvent.reference Str", reference) ||
      !GetDictionaryBooleanOK(params, u"appleEvent.useCitation BOOLEAN", citation) || h.versesAsText == nullptr)
    return 0;
  bool unicode = true;
  GetDictionaryBooleanOK(params, u"appleEvent.isUnicode BOOLEAN", unicode);
  TObj* verse = GetParameterObject(params, u"generic.singleVerse TSingleVerse");
  int32_t errorIndex = 0;
  std::string bytes;
  int32_t length = 0;
  h.versesAsText(module, reference, citation, verse, unicode, errorIndex, bytes, length);
  if (TObj* block = NewClampedCharBlock(bytes, length)) {
    SetDictionaryObject(Answer(answer), u"appleEvent.theChars LongCharsHandle", block);
    SetDictionaryLongInt(answer, u"appleEvent.numChars LONGINT", static_cast<TCharArray*>(block)->GetSize());
  }
  SetDictionaryBoolean(Answer(answer), u"appleEvent.isUnicode BOOLEAN", unicode);
  SetDictionaryLongInt(answer, u"error.index LONGINT", errorIndex);
  return 0;
}

TActionResult ExternalLinkModule(const TActionArgs& args) {
  const std::string* first = MessageArg<std::string>(args, 0);
  const std::string* second = MessageArg<std::string>(args, 1);
  const std::string* third = MessageArg<std::string>(args, 2);
  if (first == nullptr || second == nullptr || third == nullptr || gQueryMessageHooks.externalLinkModule == nullptr)
    return 0;
  int32_t kind = 0;
  TObj* module = nullptr;
  constexpr int32_t kUserNotesKind = 5;
  if (!gQueryMessageHooks.externalLinkModule(*first, *second, *third, kind, module) || module == nullptr ||
      kind == kUserNotesKind)
    return 0;
  return reinterpret_cast<TActionResult>(new TDataArray(TActionArgs{kind, static_cast<TObj*>(WrapObject(module))}));
}

TActionResult ReferenceListText(TDictionary* params, TDictionary*& answer) {
  TObj* list = GetParameterObject(params, u"generic.refList TRefList");
  TObj* module = GetParameterObject(params, u"generic.module TProtoVersion");
  std::string text;
  if (list == nullptr || module == nullptr || gQueryMessageHooks.referenceListText == nullptr ||
      !gQueryMessageHooks.referenceListText(list, module, text))
    return 0;
  auto* chars = new TTextChars(false, false);
  chars->Append(text);
  SetDictionaryObject(Answer(answer), u"generic.textChars TTextChars", chars);
  return 0;
}

TActionResult ItemInText(bool timeline, TDictionary* params, TDictionary*& answer) {
  std::string text;
  std::string found;
  if (params == nullptr || !GetDictionaryStringOK(params, u"utf.string Str", text) ||
      gQueryMessageHooks.itemInText == nullptr || !gQueryMessageHooks.itemInText(timeline, text, found))
    return 0;
  SetDictionaryBoolean(Answer(answer), u"generic.exists BOOLEAN", true);
  SetDictionaryString(answer, u"utf.string Str", found);
  return 0;
}

TActionResult ModuleIcon(TDictionary* params, TDictionary*& answer) {
  std::string name;
  int32_t type = 0;
  int32_t subtype = 0;
  if (params == nullptr || !GetDictionaryStringOK(params, u"module.name Str", name) ||
      !GetDictionaryLongIntOK(params, u"module.type LONGINT", type) || gQueryMessageHooks.moduleIcon == nullptr)
    return 0;
  GetDictionaryLongIntOK(params, u"module.subtype LONGINT", subtype);
  TObj* picture = gQueryMessageHooks.moduleIcon(name, type, subtype);
  // The picture stays the cache's.
  if (picture != nullptr) SetDictionaryPointer(Answer(answer), u"generic.object TObject", picture);
  return 0;
}

TActionResult Bibliography(const TActionArgs& args) {
  TObj* const* module = MessageArg<TObj*>(args, 0);
  const int32_t* option = MessageArg<int32_t>(args, 1);
  std::string entry;
  if (module == nullptr || *module == nullptr || option == nullptr || gQueryMessageHooks.bibliography == nullptr ||
      !gQueryMessageHooks.bibliography(*module, *option, entry))
    return 0;
  entry = WithoutLineEnd(entry);
  return reinterpret_cast<TActionResult>(new TCharArray(entry));
}

TActionResult HiddenSearchDocument(TDictionary* params, TDictionary*& answer) {
  std::string name;
  if (params == nullptr || !GetDictionaryStringOK(params, u"module.name Str", name) ||
      gQueryMessageHooks.hiddenSearchDocument == nullptr)
    return 0;
  int32_t type = 1;
  GetDictionaryLongIntOK(params, u"module.type LONGINT", type);
  TObj* hits = nullptr;
  TObj* document = gQueryMessageHooks.hiddenSearchDocument(name, type, hits);
  if (document == nullptr) return 0;
  SetDictionaryPointer(Answer(answer), u"generic.document TDocument", document);
  if (type != 1 && hits != nullptr) SetDictionaryPointer(answer, u"search.hitList THitList", hits);
  return 0;
}

TActionResult TimelineItemsOfVerse(TDictionary* params, TDictionary*& answer) {
  int32_t verse = 0;
  TObj* module = GetParameterObject(params, u"generic.module TProtoVersion");
  if (module == nullptr || !GetDictionaryLongIntOK(params, u"generic.verseNum LONGINT", verse) ||
      gQueryMessageHooks.timelineItemsForVerse == nullptr)
    return 0;
  if (TObj* items = gQueryMessageHooks.timelineItemsForVerse(verse, module))
    SetDictionaryObject(Answer(answer), u"generic.listArray TStrArray", items);
  return 0;
}

TActionResult SearchDocumentForDatabase(TDictionary* params, TDictionary*& answer) {
  std::string name;
  if (params == nullptr || !GetDictionaryStringOK(params, u"externallink.module Str", name) ||
      gQueryMessageHooks.searchDocumentForDatabase == nullptr)
    return 0;
  if (TObj* document = gQueryMessageHooks.searchDocumentForDatabase(name))
    SetDictionaryPointer(Answer(answer), u"generic.document TDocument", document);
  return 0;
}

}  // namespace

void EnableItemForInstalledModules(TQuorvaView* view) {
  constexpr int32_t kModulesItem = 100;
  if (view == nullptr) return;
  SetItemDisabled(view, kModulesItem, GetNumTexts() + GetNumTools() + GetNumParallels() <= 0);
}

TObj* NewClampedCharBlock(const std::string& bytes, int32_t length) {
  if (length <= 0 || bytes.empty()) return nullptr;
  const size_t count = std::min(static_cast<size_t>(length), bytes.size());
  return new TCharArray(bytes.substr(0, count));
}

std::string WithoutLineEnd(const std::string& entry) {
  std::string text = entry;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

std::u16string LegacyLanguageTextToUStr(const std::string& text, int16_t language, bool keepBrackets) {
  // Language codes are the script codes of the legacy fonts.
  const int16_t script = language;
  std::string utf8;
  std::string piece;
  size_t at = 0;
  while (at < text.size()) {
    size_t open = keepBrackets ? std::string::npos : text.find('[', at);
    const size_t end = open == std::string::npos ? text.size() : open;
    LegacyTextToUnicode(text.substr(at, end - at), script, piece);
    utf8 += piece;
    if (open == std::string::npos) break;
    // "[...]" is a reference in the plain font.
    size_t close = text.find(']', open);
    close = close == std::string::npos ? text.size() : close + 1;
    utf8 += MacRomanToUTF8(text.substr(open, close - open));
    at = close;
  }
  return AnsiToUStr(utf8);
}

int32_t ClampVerseIndex(int32_t verse) {
  if (verse > 32767) return 32766;
  if (verse < -32768) return -32767;
  return verse;
}

TActionResult HandleQueryMessage(EActionType kind, const TActionArgs& args, TDictionary* params,
                                 TDictionary*& answer, bool& handled) {
  handled = true;
  const TQueryMessageHooks& h = gQueryMessageHooks;
  switch (kind) {
    case knIsAtlasInstalled: {
      const std::string* name = MessageArg<std::string>(args, 0);
      return TrueOrNil(name != nullptr && h.atlasInstalled != nullptr && h.atlasInstalled(*name));
    }
    case knAtlasFilesInstalled: {
      const std::string* name = MessageArg<std::string>(args, 0);
      const bool* check = MessageArg<bool>(args, 1);
      return TrueOrNil(name != nullptr && check != nullptr && h.atlasFilesInstalled != nullptr &&
                       h.atlasFilesInstalled(*name, *check));
    }
    case knGetTextFromVersion:
      return TextOfReference(params, answer);
    case knGetExternalLinkModule:
      return ExternalLinkModule(args);
    case knRefListToString:
      return ReferenceListText(params, answer);
    case knAtlasHasItemInString:
    case knTimelineHasItemInString:
      return ItemInText(kind == knTimelineHasItemInString, params, answer);
    case knGetModuleBookCoverIcon:
      return ModuleIcon(params, answer);
    case knGetGenericBibliography:
      return Bibliography(args);
    case knCreateHiddenSearchDoc:
      return HiddenSearchDocument(params, answer);
    case knTimelineGetItemsWithReference:
      return TimelineItemsOfVerse(params, answer);
    case knOpenSearchDocWithDatabase:
      return SearchDocumentForDatabase(params, answer);
    case knIsTimelineInstalled: {
      int32_t least = 0;
      if (!args.empty()) {
        const int32_t* n = std::get_if<int32_t>(&args[0]);
        if (n == nullptr) return 0;
        least = *n;
      }
      return h.timelineInstalled != nullptr && h.timelineInstalled(least) ? reinterpret_cast<TActionResult>(gObjectTrue)
                                                                          : 0;
    }
    case knIsVersionEnglish: {
      std::string name;
      if (params == nullptr || !GetDictionaryStringOK(params, u"module.name Str", name)) return 0;
      const int16_t language = h.textLanguage != nullptr ? h.textLanguage(name) : -1;
      // A text that cannot be opened counts as English.
      SetDictionaryBoolean(Answer(answer), u"appleEvent.isEnglish BOOLEAN", language < 0 || language == 1);
      return 0;
    }
    case knGetUTF16Value: {
      int32_t language = 0;
      std::string text;
      if (params == nullptr || !GetDictionaryLongIntOK(params, u"utf.language LONGINT", language) ||
          !GetDictionaryStringOK(params, u"utf.string Str", text))
        return 0;
      bool whole = false;
      GetDictionaryBooleanOK(params, u"generic.exists BOOLEAN", whole);
      const std::u16string unicode = LegacyLanguageTextToUStr(text, static_cast<int16_t>(language), whole);
      if (!unicode.empty()) SetDictionaryUnicodeString(Answer(answer), u"utf.unicodestring UStr", unicode);
      return 0;
    }
    case knInstantDetailsOpen:
      AnswerExists(answer, h.instantDetailsOpen != nullptr && h.instantDetailsOpen());
      return 0;
    case knHasAmplifySelection:
      AnswerExists(answer, h.hasAmplifySelection != nullptr && h.hasAmplifySelection());
      return 0;
    case knGetStdRefFromVsNum: {
      int32_t verse = 0;
      bool missing = true;
      TObj* module = params != nullptr
                         ? static_cast<TObj*>(GetDictionaryPointer(params, u"generic.module TProtoVersion", missing))
                         : nullptr;
      if (params == nullptr || missing || module == nullptr ||
          !GetDictionaryLongIntOK(params, u"generic.verseNum LONGINT", verse) || h.standardReference == nullptr)
        return 0;
      int32_t book = 0;
      int32_t chapter = 0;
      int32_t verseNum = 0;
      if (!h.standardReference(module, ClampVerseIndex(verse), book, chapter, verseNum)) return 0;
      SetDictionaryLongInt(Answer(answer), u"scroll.stdBkNum LONGINT", book);
      SetDictionaryLongInt(answer, u"scroll.stdChNum LONGINT", chapter);
      SetDictionaryLongInt(answer, u"scroll.stdVsNum LONGINT", verseNum);
      return 0;
    }
    default:
      handled = false;
      return 0;
  }
}
