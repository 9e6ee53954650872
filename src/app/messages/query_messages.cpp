#include "app/messages/query_messages.h"

#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "text/conversion/legacy_convert.h"

TQueryMessageHooks gQueryMessageHooks;

namespace {

TDictionary* Answer(TDictionary*& answer) {
  if (answer == nullptr) answer = new TDictionary();
  return answer;
}

void AnswerExists(TDictionary*& answer, bool exists) {
  SetDictionaryBoolean(Answer(answer), u"generic.exists BOOLEAN", exists);
}

}  // namespace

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
