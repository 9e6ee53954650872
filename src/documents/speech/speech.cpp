#include "documents/speech/speech.h"

#include <cctype>

#include "documents/dialogs/ditl.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/data/style_records.h"
#include "platform/text/text_services.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

std::string (*gGreekToSpeechTextProc)(const std::string& word, bool last) = nullptr;
std::string (*gHebrewToSpeechTextProc)(const std::string& word, bool& pauseBefore, bool& pauseAfter,
                                       bool last) = nullptr;
std::string (*gSpeechLetterProc)(int16_t language, uint8_t letter, uint8_t next) = nullptr;
uint8_t (*gFoldSyriacCharProc)(uint8_t letter) = nullptr;
TSpeechDlg* gSpeechStopWindow = nullptr;

namespace {

TSpeechService gSilentService;
TSpeechService* gService = nullptr;

constexpr const char* kPlainSpeechFont = "QuorvandelPS-400/FMT";

const SettingRec* const kVoiceNames[4] = {&kSettingSpeechDefaultName, &kSettingSpeechGreekName,
                                          &kSettingSpeechHebrewName, &kSettingSpeechArabicName};
const SettingRec* const kVoiceRates[4] = {&kSettingSpeechRateMultiplier, &kSettingSpeechGreekRateMultiplier,
                                          &kSettingSpeechHebrewRateMultiplier, &kSettingSpeechArabicRateMultiplier};
const char* const kVoiceCodes[4] = {"", "el", "he", "ar"};

char32_t CodePointAt(const std::u16string& s, size_t i, size_t& width) {
  const char16_t c = s[i];
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
    width = 2;
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
  }
  width = 1;
  return c;
}

// The next character that carries a language, from i on; npos when none.
size_t NextLetter(const std::u16string& s, size_t i) {
  while (i < s.size()) {
    size_t width = 1;
    if (!IsSpeechNeutral(CodePointAt(s, i, width))) return i;
    i += width;
  }
  return std::u16string::npos;
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

TSpeechService* SpeechService() { return gService != nullptr ? gService : &gSilentService; }
void SetSpeechService(TSpeechService* service) { gService = service; }

bool IsSpeechNeutral(char32_t c) {
  if (c < 0x80) return std::isspace(static_cast<int>(c)) != 0 || std::ispunct(static_cast<int>(c)) != 0;
  // General punctuation and the no-break space.
  return c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || c == 0x05BE || c == 0x05C0 || c == 0x05C3 ||
         c == 0x060C || c == 0x061B || c == 0x061F || c == 0x0387;
}

int16_t SpeechLanguageOfChar(char32_t c) {
  if (c < 880) return kSpeechLatin;
  if (c <= 1023) return kSpeechGreek;
  if (c <= 1423) return kSpeechLatin;
  if (c <= 1535) return kSpeechHebrew;
  if (c <= 1791) return kSpeechArabic;
  if (c <= 1871) return kSpeechSyriac;
  if (c <= 7935) return kSpeechLatin;
  if (c <= 8191) return kSpeechGreek;
  if (c == 9702 || (c >= 64288 && c <= 64335)) return kSpeechHebrew;
  if (c >= 11392 && c <= 11519) return kSpeechCoptic;
  if (c >= 64336 && c <= 65023) return kSpeechArabic;
  return kSpeechLatin;
}

int16_t SpeechLanguageOfFont(const std::string& fontName) {
  if (fontName == "Tamberin") return kSpeechHebrew;
  if (fontName == "Corvessa" || fontName == "Orthane") return kSpeechGreek;
  if (fontName == "Qubrith") return kSpeechSyriac;
  if (fontName == "Fennari") return kSpeechArabic;
  if (fontName == "Tobrenn") return kSpeechPaleoHebrew;
  return kSpeechLatin;
}

std::vector<TSpeechRun> UnicodeSpeechRuns(const std::u16string& text) {
  std::vector<TSpeechRun> runs;
  size_t start = 0;
  while (start < text.size()) {
    TSpeechRun run;
    run.start = static_cast<int32_t>(start);
    size_t at = NextLetter(text, start);
    if (at == std::u16string::npos) {
      // Only blanks and punctuation are left: they join the run before.
      if (!runs.empty()) runs.back().end = static_cast<int32_t>(text.size());
      else runs.push_back(TSpeechRun{0, static_cast<int32_t>(text.size()), kSpeechLatin, false});
      break;
    }
    size_t width = 1;
    run.language = SpeechLanguageOfChar(CodePointAt(text, at, width));
    size_t end = text.size();
    for (size_t next = NextLetter(text, at + width); next != std::u16string::npos;
         next = NextLetter(text, next + width)) {
      if (SpeechLanguageOfChar(CodePointAt(text, next, width)) != run.language) {
        end = next;
        break;
      }
    }
    run.end = static_cast<int32_t>(end);
    runs.push_back(run);
    start = end;
  }
  return runs;
}

std::vector<TSpeechRun> StyledSpeechRuns(const TSingleVerse& verse) {
  std::vector<TSpeechRun> runs;
  const int32_t count = verse.RunCount();
  for (int32_t n = 1; n <= count; ++n) {
    const TStyleInfoRec* style = verse.Run(n);
    if (style == nullptr) continue;
    const int32_t start = n == 1 ? 0 : style->stStartChar;
    const int32_t end = verse.RunEnd(n);
    if (!runs.empty()) {
      TSpeechRun& last = runs.back();
      const TStyleInfoRec* first = nullptr;
      for (int32_t k = 1; k <= count && first == nullptr; ++k) {
        const TStyleInfoRec* r = verse.Run(k);
        if (r != nullptr && (k == 1 ? 0 : r->stStartChar) == last.start) first = r;
      }
      const bool sameFont = first != nullptr && first->stFontName == style->stFontName;
      // A blank in another font inside a run stays with it.
      const bool shortRun = n < count && end - start <= 1;
      if (style->stIsRef == last.isRef && (sameFont || shortRun)) {
        last.end = end;
        continue;
      }
    }
    runs.push_back(TSpeechRun{start, end, SpeechLanguageOfFont(style->stFontName), style->stIsRef});
  }
  if (runs.empty() && verse.fNumChars > 0) runs.push_back(TSpeechRun{0, verse.fNumChars, kSpeechLatin, false});
  return runs;
}

int32_t SpeechVoiceGroup(int16_t language) {
  switch (language) {
    case kSpeechGreek: return 1;
    case kSpeechHebrew:
    case kSpeechSyriac:
    case kSpeechPaleoHebrew: return 2;
    case kSpeechArabic: return 3;
    default: return 0;
  }
}

bool NeedsTransliteration(TSpeechService& service, TSpeechVoice voice, int16_t language) {
  switch (language) {
    case kSpeechGreek: return !service.VoiceSpeaksLanguage(voice, "el");
    case kSpeechHebrew:
    case kSpeechSyriac: return !service.VoiceSpeaksLanguage(voice, "he");
    case kSpeechArabic: return !service.VoiceSpeaksLanguage(voice, "ar");
    case kSpeechPaleoHebrew:
    case kSpeechCoptic: return true;
    default: return false;
  }
}

void EnsureVoiceSettings(TSpeechService& service) {
  bool allSet = true;
  for (const SettingRec* name : kVoiceNames) allSet = allSet && !GetStrSetting(*name).empty();
  if (allSet) return;
  for (int i = 0; i < 4; ++i) {
    if (GetStrSetting(*kVoiceNames[i]).empty())
      SetStrSetting(*kVoiceNames[i], service.DefaultVoiceName(kVoiceCodes[i]), true);
  }
  // The voices belong to the speech settings' own file, not the general one.
  if (TSettingsCache* cache = GetSettingsCache(kVoiceNames[0]->fLocation)) cache->Save();
}

void LettersToSpeechText(std::string& word, int16_t language) {
  std::string result;
  for (size_t i = 0; i < word.size(); ++i) {
    const auto letter = static_cast<uint8_t>(word[i]);
    const auto next = static_cast<uint8_t>(i + 1 < word.size() ? word[i + 1] : ' ');
    std::string latin =
        gSpeechLetterProc != nullptr ? gSpeechLetterProc(language, letter, next) : std::string(1, word[i]);
    for (char c : latin) {
      const auto b = static_cast<uint8_t>(c);
      if (b == 0) continue;
      result.push_back(b == 212 || b == 213 ? 'a' : c);
    }
  }
  if (!result.empty() && result.back() == 'h') result.back() = 'a';
  word = result + "[[slnc 100]]";
}

void TransliterateForSpeech(std::string& text, int16_t language) {
  const std::vector<std::string> words = SplitAtBlanks(text);
  std::string result;
  bool previousPauseAfter = false;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    const bool last = i + 1 == words.size();
    if (language == kSpeechGreek) {
      if (gGreekToSpeechTextProc != nullptr) word = gGreekToSpeechTextProc(word, last);
    } else if (language == kSpeechHebrew || language == kSpeechPaleoHebrew) {
      bool before = false;
      bool after = false;
      if (gHebrewToSpeechTextProc != nullptr) word = gHebrewToSpeechTextProc(word, before, after, last);
      if ((before || previousPauseAfter) && !last) result += "<<,";
      previousPauseAfter = after;
    } else if (language == kSpeechSyriac || language == kSpeechArabic) {
      LettersToSpeechText(word, language);
    }
    result += " " + word;
  }
  text = result;
}

void ExpandReferenceForSpeech(std::string& text, TUserDocument* document) {
  if (document == nullptr) return;
  size_t cut = text.find(' ');
  if (cut == std::string::npos) cut = text.find('_');
  if (cut != std::string::npos && cut > 0) {
    std::string book = text.substr(0, cut);
    const bool digits = book.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
      NormalizeMacText(book, false);
      std::string name;
      document->ResolveEntryName(book, name);
      if (!name.empty()) {
        if (name.size() > 1 && name[0] >= '1' && name[0] <= '4' && name[1] != ' ') name.insert(1, " ");
        text.replace(0, cut, name);
      }
    }
  }
  const size_t colon = text.find(':');
  if (colon != std::string::npos) text[colon] = ' ';
}

// ---- TSpeech ----

TSpeech::TSpeech(TUserDocument* document, const std::u16string& text) : fSpeechDocument(document) {
  EnsureVoiceSettings(*SpeechService());
  TObj* selection = nullptr;
  if (document != nullptr) document->GetSelectionRecord(selection);
  if (auto* group = dynamic_cast<TUserTextGrp*>(selection)) {
    bool stop = false;
    BuildVerseFromSelection(group, fSpeechVerse, stop, 0);
  }
  if (fSpeechVerse == nullptr) fSpeechVerse = std::make_unique<TSingleVerse>();
  auto* selected = dynamic_cast<TUserText*>(selection);
  if (selected != nullptr && dynamic_cast<TUserTextGrp*>(selection) == nullptr && selected->fText != nullptr) {
    int32_t start = 0;
    int32_t end = 0;
    selected->GetSelection(start, end);
    fSpeechVerse->LoadFromText(*selected->fText, start, end);
  } else if (selection == nullptr && !text.empty()) {
    fSpeechVerse->fHasUTF8Chars = true;
    const std::string utf8 = UStrToAnsi(text);
    fSpeechVerse->AppendString(utf8);
    fSpeechVerse->ApplyStyle(0, static_cast<int32_t>(utf8.size()), kPlainSpeechFont, 12, 0, false, false,
                             RGBColor{}, 0, 0, false, false, false);
  }
  fSpeechVerse->DropScrivelRuns();
}

TSpeech::TSpeech(TUserDocument* document, TSingleVerse* verse) : fSpeechDocument(document), fSpeechVerse(verse) {
  EnsureVoiceSettings(*SpeechService());
  if (fSpeechVerse == nullptr) fSpeechVerse = std::make_unique<TSingleVerse>();
  fSpeechVerse->DropScrivelRuns();
}

TSpeech::~TSpeech() {
  fCurrentVoice = nullptr;
  for (TSpeechVoice& voice : fVoices) voice = nullptr;
}

void TSpeech::OpenStopWindow() { gSpeechStopWindow = TSpeechDlg::Open(true); }

void TSpeech::CloseStopWindow() {
  if (gSpeechStopWindow == nullptr) return;
  TSpeechDlg* window = gSpeechStopWindow;
  gSpeechStopWindow = nullptr;
  window->Close();
}

void TSpeech::Speak(TSpeechVoice voice) {
  if (fSpeechVerse == nullptr || fSpeechVerse->fNumChars == 0) return;
  const bool longText = fSpeechVerse->fNumChars > kSpeechStopWindowChars;
  if (longText) OpenStopWindow();
  SpeakVerse(voice);
  if (longText) CloseStopWindow();
}

TSpeechVoice TSpeech::GetVoice(int16_t language) {
  const int32_t group = SpeechVoiceGroup(language);
  TSpeechVoice& voice = fVoices[group];
  if (voice == nullptr)
    voice = SpeechService()->MakeVoice(GetStrSetting(*kVoiceNames[group]), GetDoubleSetting(*kVoiceRates[group]));
  return voice;
}

std::u16string TSpeech::RunText(const TSpeechRun& run, bool transliterate) {
  if (fUnicodeText) {
    std::u16string text = fUnicode.substr(static_cast<size_t>(run.start), static_cast<size_t>(run.end - run.start));
    if (run.language == kSpeechSyriac) {
      int16_t script = kScriptSyriac;
      std::string legacy;
      UnicodeToLegacyText(UStrToAnsi(text), script, legacy);
      for (char& c : legacy)
        if (gFoldSyriacCharProc != nullptr) c = static_cast<char>(gFoldSyriacCharProc(static_cast<uint8_t>(c)));
      if (!transliterate) {
        std::string hebrew;
        LegacyTextToUnicode(legacy, kScriptHebrew, hebrew);
        return AnsiToUStr(hebrew);
      }
      TransliterateForSpeech(legacy, run.language);
      return MacRomanToUStr(legacy);
    }
    if (transliterate && run.language != kSpeechCoptic) {
      int16_t script = run.language;
      std::string legacy;
      UnicodeToLegacyText(UStrToAnsi(text), script, legacy);
      TransliterateForSpeech(legacy, run.language);
      return MacRomanToUStr(legacy);
    }
    return text;
  }
  std::string bytes = fSpeechVerse->Text().substr(static_cast<size_t>(run.start),
                                                  static_cast<size_t>(run.end - run.start));
  std::u16string result;
  if (run.language == kSpeechLatin && run.isRef) {
    ExpandReferenceForSpeech(bytes, fSpeechDocument);
    result = MacRomanToUStr(bytes);
  } else if (transliterate) {
    TransliterateForSpeech(bytes, run.language);
    result = MacRomanToUStr(bytes);
  } else if (run.language == kSpeechSyriac) {
    for (char& c : bytes)
      if (gFoldSyriacCharProc != nullptr) c = static_cast<char>(gFoldSyriacCharProc(static_cast<uint8_t>(c)));
    std::string hebrew;
    LegacyTextToUnicode(bytes, kScriptHebrew, hebrew);
    result = AnsiToUStr(hebrew);
  } else if (run.language != kSpeechCoptic) {
    std::string unicode;
    LegacyTextToUnicode(bytes, run.language, unicode);
    result = AnsiToUStr(unicode);
  }
  if (result.empty()) result = MacRomanToUStr(bytes);
  return result;
}

void TSpeech::SpeakVerse(TSpeechVoice voiceOverride) {
  TSpeechService& service = *SpeechService();
  std::vector<TSpeechRun> runs;
  fUnicodeText = fSpeechVerse->fHasUTF8Chars;
  if (fUnicodeText) {
    fUnicode = AnsiToUStr(fSpeechVerse->Text());
    runs = UnicodeSpeechRuns(fUnicode);
  } else {
    // A voice that reads the script itself gets the letters without the
    // marks it cannot pronounce.
    if (!NeedsTransliteration(service, GetVoice(kSpeechHebrew), kSpeechHebrew)) {
      fSpeechVerse->SetMarkLevel(4);
      fSpeechVerse->StripScriptMarks(kScriptHebrew);
      fSpeechVerse->StripScriptMarks(kScriptSyriac);
    }
    if (!NeedsTransliteration(service, GetVoice(kSpeechGreek), kSpeechGreek))
      fSpeechVerse->StripScriptMarks(kScriptGreek);
    runs = StyledSpeechRuns(*fSpeechVerse);
  }
  bool stopped = false;
  for (const TSpeechRun& run : runs) {
    if ((stopped = service.CheckStopRequested())) break;
    fCurrentVoice = voiceOverride != nullptr ? voiceOverride : GetVoice(run.language);
    const bool transliterate = NeedsTransliteration(service, fCurrentVoice, run.language);
    service.SetVoiceInputMode(transliterate && run.language != kSpeechSyriac && run.language != kSpeechArabic);
    const std::u16string text = RunText(run, transliterate);
    if ((stopped = service.CheckStopRequested())) break;
    if (!text.empty()) service.SpeakText(fCurrentVoice, text);
  }
  if (stopped || service.CheckStopRequested()) fCurrentVoice = nullptr;
}

// ---- The stop window ----

TSpeechDlg::TSpeechDlg() : TDialogDoc(nullptr, kSpeechDitl) {}

TSpeechDlg* TSpeechDlg::Open(bool show) {
  auto* dialog = new TSpeechDlg();
  TDialogOpening how;
  how.centre = false;
  how.position = Point{80, 150};
  how.show = show;
  OpenDialogDoc(dialog, how);
  return dialog;
}

void TSpeechDlg::DoItemHit(int16_t item, const QuorvaEvent& event) {
  if (item == 1) {
    fStopRequested = true;
    return;
  }
  TDialogDoc::DoItemHit(item, event);
}

void TSpeechDlg::DoCancel(bool& handled) {
  fStopRequested = true;
  handled = true;
}

bool TSpeechDlg::DoMenuCommand(int16_t command) {
  if (command != 50) return false;
  fStopRequested = true;
  return true;
}

void TSpeechDlgView::Click(const QuorvaEvent&, bool& handled, Point) {
  if (auto* dialog = dynamic_cast<TSpeechDlg*>(Dialog())) dialog->fStopRequested = true;
  handled = true;
}
