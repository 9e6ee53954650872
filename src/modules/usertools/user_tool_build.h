#pragma once
// The in-memory state from which a user tool is written: its fields with
// their word lists and concordances, its titles and articles and the display
// list of its paragraphs. Importers and the rebuild fill it; WriteUserToolFile
// writes it into a new file and exchanges that with the tool's file.

#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "framework/services/help_records.h"
#include "modules/usertools/link_targets.h"

class TEditTitleArray;
class TFile;
class TProtoWordList;
class TUserToolBytes;
class TUserVersion;
class TWdListArray;

// The concordance of one field while it is built, in two passes over the
// same words: the counting pass counts each word's positions, the filling
// pass stores them, so every word's positions end up contiguous and in text
// order without sorting.
class THelpsConcordUnit : public TObj {
 public:
  THelpsConcordUnit(int32_t wordCount, int32_t positionsPerArticle, int16_t field);
  // word is 1-based; a word outside the list, or a filling pass that finds
  // more positions than were counted, is ignored.
  void AddOccurrence(int32_t word, int32_t position, bool counting);
  // Starts from the counts; the counts then start again from 0.
  void ComputeStarts();
  void ResetCounts();
  int32_t GetWordCount() const { return fWordCount; }
  int32_t GetTotal() const { return fTotal; }
  // 1-based start of word n in the positions (0 without positions).
  int32_t GetStart(int32_t word) const;
  const std::vector<int32_t>& Starts() const { return fStarts; }
  const std::vector<int32_t>& Positions() const { return fPositions; }
  std::string ClassName() const override { return "THelpsConcordUnit"; }

  int32_t fPositionsPerArticle;
  int16_t fField;

 private:
  int32_t fWordCount;
  int32_t fTotal = 0;
  std::vector<int32_t> fCounts;
  std::vector<int32_t> fCounted;  // what the counting pass found
  std::vector<int32_t> fStarts;
  std::vector<int32_t> fPositions;
};

inline constexpr int32_t kUserToolBuildFields = 11;

// The concordance position of word n (1-based, every word and reference of
// the article counted) of article a: a * 15000 + n. False when n would reach
// the next article's positions or the position would not fit 32 bits: the
// caller then starts a new article or refuses the text.
bool UserToolWordPosition(int32_t article, int32_t word, int32_t& position);
using TConcordUnits = std::array<THelpsConcordUnit*, kUserToolBuildFields>;

// Title state of one build.
struct FieldInfoRec {
  std::unique_ptr<TProtoWordList> titleList;
  std::vector<int32_t> articleTitle;  // title index of each article
  int32_t currentTitle = 0;
  int32_t titleCount = 0;
  const TEditTitleArray* titles = nullptr;  // not owned
  int16_t styleValue = 0;
  // The sort order of the Greek and Hebrew fields of a tool that is not
  // Unicode, by their word lists (SortFieldWordLists).
  std::map<const TProtoWordList*, std::vector<int32_t>> sortOrders;
};

// Articles and the display list of a tool being built.
struct UserToolBuildRec {
  // Counters kept beside the arrays, as the stored layout needs them.
  int32_t articles = 0;
  int32_t paragraphs = 0;
  int32_t linesSeen = 0;
  // Per paragraph: character end and word-start end (running totals), the
  // number of style and hyperlink records before its first, its attribute.
  std::vector<int32_t> paraCharEnd, paraWordStartEnd, paraFirstStyle, paraFirstHyper;
  std::vector<int16_t> paraAttr;
  // Per article: first paragraph (1-based) and outline level.
  std::vector<int32_t> articleFirstPara;
  std::vector<int16_t> articleLevel;
  std::vector<int16_t> wordStarts;  // offsets inside their paragraphs
  std::string text;                 // paragraphs end in a carriage return
  THelpStyleArray styles;
  THyperArray hypers;
  std::vector<std::string> urls;
  // Each picture has one part in each block.
  std::string pictureBlockOne, pictureBlockTwo;
  std::vector<int32_t> pictureOffsetsOne, pictureOffsetsTwo;
  bool unicode = false;

  // Back to an empty build.
  void Clear(bool unicodeTool);
  void StartArticle(int16_t level);
  void StartParagraph();
  // Bytes of the current paragraph; its offset inside the paragraph is
  // returned. A paragraph over 32767 bytes cannot be stored (16-bit offsets):
  // false, nothing added.
  bool AddText(const std::string& bytes, int32_t& offset);
  void AddWordStart(int32_t offsetInParagraph);
  // Ends the paragraph with a carriage return and the attribute word.
  void EndParagraph(int16_t attribute);
  int32_t ParagraphOffset() const;
  // The URL's number in the table (entered when new; 1-based).
  int32_t EnterURL(const std::string& url);
  // Both parts of a picture; its number (1-based).
  int32_t AddPicture(const std::string& partOne, const std::string& partTwo);
  int32_t PictureCount() const { return static_cast<int32_t>(pictureOffsetsOne.size()); }
};

// The field list of a build: 11 fields named from list 4302, of the kinds the
// title language gives, no word lists yet; no concordance units.
void PrepareUserToolBuild(const TUserVersion* tool, std::unique_ptr<TWdListArray>& fields, TConcordUnits& units,
                          bool& err, const TEditTitleArray* titles, int32_t titleCount, FieldInfoRec& info,
                          UserToolBuildRec& build);
void FreeUserToolBuild(FieldInfoRec& info, UserToolBuildRec& build, TConcordUnits& units,
                       std::unique_ptr<TWdListArray>& fields);

// Drops fields without a word list from the last down to field 2 (to field 1
// when the title language is 4), with their units; scripture hyperlinks
// follow the scripture field's new number. Answers the remaining count.
int32_t RemoveEmptyFields(TWdListArray& fields, TConcordUnits& units, UserToolBuildRec& build, int16_t titleLang);

// Greek and Hebrew fields of a tool that is not Unicode carry the sort order
// of their words: from info when SortFieldWordLists made one, else the order
// the words are kept in.
void WriteToolFieldData(TUserToolBytes& out, const TWdListArray& fields, const TConcordUnits& units, bool unicode,
                        bool& err, const FieldInfoRec* info = nullptr);
// The sort order of every Greek and Hebrew field (nothing for a Unicode tool):
// each word's bytes turned into their sort keys by the field's language, the
// first word of each distinct key at that key's sorted place.
void SortFieldWordLists(bool unicodeTool, const TWdListArray& fields, FieldInfoRec& info, bool& err);
void WriteToolBody(TUserToolBytes& out, const FieldInfoRec& info, const UserToolBuildRec& build, int16_t titleLang);

// Writes the build into a new file beside the tool (its temporary folder when
// it has one) and exchanges it with the tool's file: the tool's path then
// holds the new tool and newFile the old contents, which the caller deletes
// after re-opening the tool (or exchanges back when that fails). A failure
// before the exchange leaves the tool's file as it was.
void WriteUserToolFile(TUserVersion* tool, TWdListArray& fields, UserToolBuildRec& build, bool& err,
                       TFile*& newFile, FieldInfoRec& info, TConcordUnits& units);

// An address or bracketed link target of the current paragraph (start and
// stop inside it) as a hyperlink: 998 for a clickable address, 999 for a
// bracketed target, each naming its URL-table entry. An address that may not
// be clickable makes no hyperlink; a reference is left to the caller. Answers
// the target's error code (0 when usable) and its kind.
int16_t AddTargetHyperlink(UserToolBuildRec& build, std::string target, int32_t start, int32_t stop,
                           ELinkTarget& kind, bool& linked);

// The title index of an article (1-based article).
void SetArticleTitleIndex(FieldInfoRec& info, int32_t article, int32_t titleIndex);
// Field text joining: with join, a blank goes between texts unless the text
// ends in a blank or an opening bracket or quotation mark; without, an
// addition starting with a carriage return is dropped and one starting with
// "&", an opening bracket, the section sign or an opening quotation mark
// gets a blank in front.
void JoinFieldText(std::string& text, const std::string& addition, bool join);
// Field text typed in a legacy font (the script by language: below 0 Latin,
// 0 Greek, 1 Hebrew, any other Latin) becomes Unicode before it is joined;
// a Unicode tool's text is joined as it is.
void AppendFieldText(std::string& text, const std::string& addition, int16_t language, bool unicodeTool, bool join);
