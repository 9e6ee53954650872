#pragma once
// Reading the selection aloud: the selected text is cut into runs of one
// language each (Latin script, Greek, Hebrew, Syriac, Arabic, paleo-Hebrew,
// Coptic), each run is prepared for a voice of its language (its own text
// for a voice that speaks the language, a Latin transliteration with pause
// marks for one that does not) and handed to the speech service. A longer
// text shows a small window with a stop button while it is spoken.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/dialogs/dialog_doc.h"
#include "documents/dialogs/dialog_views.h"

class TSingleVerse;
class TUserDocument;

// Language codes of runs.
enum : int16_t {
  kSpeechLatin = 1,
  kSpeechGreek = 2,
  kSpeechHebrew = 3,
  kSpeechSyriac = 6,
  kSpeechArabic = 7,
  kSpeechPaleoHebrew = 8,
  kSpeechCoptic = 10,
};

// A voice of the speech service (owned by the service).
using TSpeechVoice = void*;

// The platform's speech operations. This program ships no speech engine:
// the base class is silent (no voices, every voice speaks every language,
// nothing is spoken, no stop is ever reported); an engine plugs in here.
class TSpeechService : public TObj {
 public:
  virtual TSpeechVoice MakeVoice(const std::string& name, double rate) { return nullptr; }
  virtual bool VoiceSpeaksLanguage(TSpeechVoice voice, const std::string& code) { return true; }
  // The default voice's name for a language code ("" for the general one).
  virtual std::string DefaultVoiceName(const std::string& code) { return std::string(); }
  virtual void SetVoiceInputMode(bool phonemes) {}
  // The text may hold the pause commands "[[slnc 100]]" and "<<,".
  virtual void SpeakText(TSpeechVoice voice, const std::u16string& text) {}
  virtual bool CheckStopRequested() { return false; }
  std::string ClassName() const override { return "TSpeechService"; }
};
// The installed service, or the silent one.
TSpeechService* SpeechService();
// Installs a service (not owned; nil restores the silent one).
void SetSpeechService(TSpeechService* service);

// Transliterations of single words for a voice that does not speak the
// language (installed by the text layer's transliteration tables).
// Greek: last tells whether the word ends the run.
extern std::string (*gGreekToSpeechTextProc)(const std::string& word, bool last);
// Hebrew: reports whether a pause goes before this word (first) and after it
// (second); last as for Greek.
extern std::string (*gHebrewToSpeechTextProc)(const std::string& word, bool& pauseBefore, bool& pauseAfter,
                                              bool last);
// The Latin letters of one Arabic (language 7) or Syriac byte, given the next
// byte (a blank after the last one).
extern std::string (*gSpeechLetterProc)(int16_t language, uint8_t letter, uint8_t next);
// Folds a legacy Syriac byte onto the Hebrew letter the Hebrew voice reads.
extern uint8_t (*gFoldSyriacCharProc)(uint8_t letter);

// The language of a character (blanks and punctuation have none: see
// IsSpeechNeutral).
int16_t SpeechLanguageOfChar(char32_t c);
bool IsSpeechNeutral(char32_t c);
// The language a legacy font writes.
int16_t SpeechLanguageOfFont(const std::string& fontName);

struct TSpeechRun {
  int32_t start = 0;  // UTF-16 units, or bytes of legacy text
  int32_t end = 0;
  int16_t language = kSpeechLatin;
  bool isRef = false;
};
// Runs of Unicode text: blanks and punctuation join the run before them.
std::vector<TSpeechRun> UnicodeSpeechRuns(const std::u16string& text);
// Runs of styled legacy text by the fonts of its style runs: a run joins the
// one before it when it has the same reference flag and either the same
// font or, not being the last run, at most one character.
std::vector<TSpeechRun> StyledSpeechRuns(const TSingleVerse& verse);

// The voice group of a language: 0 general, 1 Greek, 2 Hebrew (also Syriac
// and paleo-Hebrew), 3 Arabic.
int32_t SpeechVoiceGroup(int16_t language);
// Whether the voice needs a transliteration to read the language.
bool NeedsTransliteration(TSpeechService& service, TSpeechVoice voice, int16_t language);
// Empty voice-name settings receive the service's default voices; the speech
// settings are then written to their own settings file.
void EnsureVoiceSettings(TSpeechService& service);

// Words split at blanks, each transliterated; Hebrew words get the pause mark
// "<<," where the transliteration asks for one.
void TransliterateForSpeech(std::string& text, int16_t language);
// Arabic or Syriac letters spelt out, a final "h" read as "a", then a pause.
void LettersToSpeechText(std::string& word, int16_t language);
// "Gen 1:3" becomes "Genesis 1 3" with the names the document resolves.
void ExpandReferenceForSpeech(std::string& text, TUserDocument* document);

class TSpeech : public TObj {
 public:
  // The selection of document, or the given text when there is no document
  // (a plain run in the program's text font at 12 points).
  TSpeech(TUserDocument* document, const std::u16string& text);
  // A fragment given whole (taken over).
  TSpeech(TUserDocument* document, TSingleVerse* verse);
  ~TSpeech() override;
  // Speaks the verse (with the voice override when given): a stop window is
  // shown while more than 40 characters are spoken.
  void Speak(TSpeechVoice voice);
  void SpeakVerse(TSpeechVoice voiceOverride);
  TSpeechVoice GetVoice(int16_t language);
  // The text of a run as it is handed to the voice.
  std::u16string RunText(const TSpeechRun& run, bool transliterate);
  std::string ClassName() const override { return "TSpeech"; }

  TUserDocument* fSpeechDocument = nullptr;
  std::unique_ptr<TSingleVerse> fSpeechVerse;
  TSpeechVoice fCurrentVoice = nullptr;
  TSpeechVoice fVoices[4] = {nullptr, nullptr, nullptr, nullptr};
  // The verse's Unicode text when it holds Unicode text.
  std::u16string fUnicode;
  bool fUnicodeText = false;

 protected:
  // Opens the stop window; tests count it.
  virtual void OpenStopWindow();
  virtual void CloseStopWindow();
};

inline constexpr int16_t kSpeechDitl = 370;
inline constexpr int16_t kSpeechDocKind = 66;
inline constexpr int32_t kSpeechStopWindowChars = 40;

// The small window with the stop button.
class TSpeechDlg : public TDialogDoc {
 public:
  TSpeechDlg();
  static TSpeechDlg* Open(bool show);
  int16_t GetDocKind() override { return kSpeechDocKind; }
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoCancel(bool& handled) override;
  bool DoMenuCommand(int16_t command) override;
  void DoDefaultButton() override {}
  std::string ClassName() const override { return "TSpeechDlg"; }

  bool fStopRequested = false;
};

// The stop window while a text is spoken.
extern TSpeechDlg* gSpeechStopWindow;

// Its view: a click anywhere asks to stop.
class TSpeechDlgView : public TDialogDocView {
 public:
  using TDialogDocView::TDialogDocView;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  std::string ClassName() const override { return "TSpeechDlgView"; }
};
