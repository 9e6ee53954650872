#pragma once
// A user tool's articles as the module-editing document shows them: one
// styled text in which each article begins with its title line, the font of a
// run tells the language (and so the field) of its words, and link runs name
// their targets in the document's link store. This is what the rebuild passes
// read of it: runs with their fields, link targets, article starts, and the
// selection and message of a fault.

#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "modules/usertools/link_targets.h"

class TEditTitleArray;
class TModuleEditLinkStore;
class TStyleElem;
class TText;
class TUserVersion;

// An article with more words than its positions can number (list 7011).
inline constexpr int16_t kEditArticleTooLong = 16;
// The list of the messages of link targets and titles.
inline constexpr int16_t kUserToolMessageList = 7011;

struct TEditRun {
  int32_t start = 0;
  int32_t end = 0;  // exclusive
  const TStyleElem* style = nullptr;
  int16_t kind = 1;        // language of its words
  int16_t field = 3;       // the field its words go to (3, 5..11)
  int16_t fontCode = 0;    // the script code the display list stores
  int16_t family = 0;      // 1 Greek, 2 Hebrew, 3 transliteration, else 0
  bool link = false;       // underlined in the link colour, or of size 1
  int32_t picture = 0;     // a link at a picture: its number in the link store
};

class TEditedText {
 public:
  // titles may be nil: articles then start at 0 and wherever byte 0xCA
  // begins a line.
  TEditedText(TUserVersion* tool, TText& text, const TModuleEditLinkStore& links, const TEditTitleArray* titles);

  int32_t Length() const { return fLength; }
  uint8_t At(int32_t p) const;
  // The bytes of one character at p (a whole UTF-8 sequence in a Unicode tool).
  int32_t CharLength(int32_t p) const;
  bool Unicode() const { return fUnicode; }
  TText& Text() { return fText; }
  TUserVersion* Tool() { return fTool; }
  const TModuleEditLinkStore& Links() const { return fLinks; }
  const TEditTitleArray* Titles() const { return fTitles; }
  bool HasRuns() const;

  int32_t RunCount() const;
  // Run n (1-based) and the run holding p.
  void GetRun(int32_t n, TEditRun& run) const;
  int32_t RunOfChar(int32_t p) const;

  // A link run's target as it stands: its stored target, else its
  // characters; 13 for a stored one too long for the URL table, else 0.
  int16_t RawLinkTarget(const TEditRun& run, std::string& target) const;
  // The same trimmed and classified; 0 or the error code.
  int16_t LinkTarget(const TEditRun& run, std::string& target, ELinkTarget& kind) const;
  // The title starting the line at lineStart (blanks before it allowed):
  // nextTitle is the number of the next title of the array and moves past it.
  bool ArticleStartsAt(int32_t lineStart, int32_t& nextTitle, int16_t& level) const;
  // The end of the line at p (its carriage return, or the text's end).
  int32_t LineEnd(int32_t p) const;

  // Selects [start, end) and shows (7011, code) naming the tool; code 11
  // brings its second message.
  void ReportFault(int16_t code, int32_t start, int32_t end);
  // Selects [start, end) and shows (list, index) with the text inserted.
  void ReportWithText(int16_t list, int16_t index, int32_t start, int32_t end, const std::string& insert);

 private:
  TUserVersion* fTool;
  TText& fText;
  const TModuleEditLinkStore& fLinks;
  const TEditTitleArray* fTitles;
  int32_t fLength = 0;
  bool fUnicode = false;
};

// The cursor of one pass over an edited text. State only, never stored.
class TTextCacheRec : public TRecord {
 public:
  TTextCacheRec(int32_t textLength, const TEditTitleArray* titles, const uint8_t* textBytes)
      : fTextLength(textLength), fText(textBytes), fHasTitleArray(titles != nullptr) {}
  std::string ClassName() const override { return "TTextCacheRec"; }

  int16_t fCharPos = 0;   // offset inside the current paragraph
  int16_t fLanguage = 1;  // of the current run
  int32_t fTextLength = 0;
  std::string fTextValue;
  const uint8_t* fText = nullptr;
  bool fAtLineStart = true;
  bool fInWord = false;
  bool fInNonWord = false;
  bool fHasTitleArray = false;
  bool fSkipWordStart = false;  // the next word start is not recorded
  bool fBreakWord = false;      // the next character starts a word whatever it is
  bool fInLink = false;
};

// The field of a language's words (1-based, of the 11 build fields) and the
// field the title language's words go to (1 then; 0 for none).
int16_t TitleLanguageField(int16_t titleLang);
