#pragma once
// The texts the analysis windows show for the key of an analysis element: a
// lemma, a form, a tag or its part of speech or attribute, a key number with
// its gloss, a syntax label, aligned words and intertext labels. Everything a
// module offers for this is gathered into one plain record first, so the
// windows ask for texts without knowing the module's internals. Keys outside
// their lists give the placeholder texts, never a read past a list.

#include <cstdint>
#include <string>

#include "settings/records/analysis_display_rec.h"

class TProtoVersion;
class TProtoWordList;
class TStatWords;
struct TWdHitStatInfo;

// What one module (and field, for a tool) offers the analyses. The lists are
// the module's, borrowed; nil when the module has none.
struct AnalysisModuleRec {
  int16_t fLanguage = 1;
  TProtoWordList* fLexicon = nullptr;
  TProtoWordList* fLiterals = nullptr;
  TProtoWordList* fLiterals2 = nullptr;
  TProtoWordList* fTags = nullptr;
  TProtoWordList* fToolWords = nullptr;
  // Key-numbered texts: the key texts whose entry numbers index the tables
  // below (nil: the tables are indexed by the key itself).
  TProtoWordList* fKeyLookup = nullptr;
  TProtoWordList* fGreekKeyLemmas = nullptr;
  TProtoWordList* fHebrewKeyLemmas = nullptr;
  TProtoWordList* fKeyGlosses = nullptr;
  // Aligned text of the module's language (its partner in the word maps):
  // its name and its lemma and form lists.
  std::string fAlignedModuleName;
  TProtoWordList* fAlignedLexicon = nullptr;
  TProtoWordList* fAlignedLiterals = nullptr;
  // The word code that stands in for a word (-2 with 32-bit codes, else 32766).
  int32_t fPlaceholderCode = 32766;
  int16_t fSyntaxDatabaseKind = 0;
  std::string fModuleName;
  bool fIsTool = false;
  bool fTagged = false;
  bool fKeyNumbers = false;
};

// Clears the record and fills it from the module; a tool gives the word list
// of field (its other lists stay nil). A nil module leaves it cleared.
void FillAnalysisModuleRec(TProtoVersion* module, int16_t field, AnalysisModuleRec& rec);

// The text of one key with what the caller needs to write it.
struct TElementText {
  std::string fText;  // UTF-8 when fUnicode, else the list's legacy bytes
  int32_t fKeyEntry = 0;
  bool fUnicode = false;
  bool fMissing = false;
  bool fPlaceholder = false;
  bool fKeyFound = false;
  bool fHebrewKey = false;
  bool fNeedsAttributeText = false;
  bool fPlain = false;
};

// The text of key for element type (module nil: placeholders only).
// tagDisplayMode is the statistics "tagdisplay" setting.
void GetElementText(const AnalysisModuleRec* module, int32_t key, ESortType type, TElementText& out, bool hebrew,
                    const TWdHitStatInfo* record, int16_t tagDisplayMode);

// A tag text turned into the text of the element type; empty reports that
// the tag has no such attribute (text then "(no <attribute>)").
void GetTagDisplayText(const AnalysisModuleRec& module, ESortType type, int16_t tagDisplayMode, bool& empty,
                       std::string& text, bool language4, bool hebrew);

// The module whose syntax database names the syntax codes; the statistics
// window sets it to its searched module at the start of every build.
void SetSyntaxTextModule(const AnalysisModuleRec* module);
int16_t GetSyntaxTextDatabaseKind();
// The label of a syntax code (below 1: "no syntax").
void GetSyntaxCodeText(int32_t code, std::string& text, bool capitalise);

// The words of an intertext label of the record (types 1101-1138 lemma
// labels, 1201-1238 word labels), looked up in the text module named by the
// column's name in words. labelModule fills the module record of a name
// (nil: the program's text module of that name).
using TLabelModuleFinder = bool (*)(const std::string& moduleName, AnalysisModuleRec& rec);
void GetIntertextLabelText(const TWdHitStatInfo& record, const TStatWords* words, ESortType type, bool& plain,
                           bool& missing, std::string& text, std::string& rawText,
                           TLabelModuleFinder labelModule = nullptr);

// The texts of up to count word numbers joined by blanks; numbers outside
// the list, 0 and negative ones are skipped.
void JoinWordTexts(int32_t count, const int32_t* words, const AnalysisModuleRec* module, std::string& text,
                   TProtoWordList* list);
