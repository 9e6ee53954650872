#pragma once
// The fill-in blanks of workbook tools as tool windows use them: where a
// blank's answer is kept (its unit and its offset in that unit), reading and
// storing answers, and the export of every answer of a tool as a text with a
// link to each unit.
//
// Answers are keyed by the blank's own unit, so a key does not change when
// the pane groups units into rows differently. Answers stored under the
// earlier keys (the next unit's number, except in a row's last unit) are
// moved to the blank's key when they are found only there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFile;
class TIndexInfo;
class TMultiText;
class TProtoRefList;
class TSingleVerse;
class TToolBlanks;
class THelpsVersion;

// The alert of an export without answers (list, index).
inline constexpr int16_t kBlankAlertList = 7500;
inline constexpr int16_t kNoAnswersAlert = 258;

// Where a blank's answer is kept.
struct TBlankKey {
  int32_t unit = 0;
  int32_t position = 0;
  bool operator==(const TBlankKey&) const = default;
};

// The units of one row: the first unit's number, their count and where each
// starts in the row's text (start of unit i at index i - 1).
struct TRowUnits {
  int32_t firstUnit = 0;
  std::vector<int32_t> starts;
};
TRowUnits RowUnitsOf(const TMultiText& row);

// The key of a position of the row's text: the unit that holds it and the
// offset from that unit's start.
TBlankKey BlankKeyInRow(const TRowUnits& row, int32_t position);
// The key answers were stored under before: the next unit's number and the
// offset from the unit's start, but in the row's last unit its own number
// and the offset from the unit before it.
TBlankKey EarlierBlankKeyInRow(const TRowUnits& row, int32_t position);

// In a tool search window units are indexes of its reference list: the key
// names the list's absolute reference there instead.
TBlankKey KeyThroughRefList(TBlankKey key, const TProtoRefList* refs);

// The stored answer of the blank at the position of the row's text (the
// drawing asks at the blank's character less one); an answer found only
// under the earlier key moves to the blank's own key. refs: the reference
// list of a tool search window, else nil.
bool ReadBlankAnswer(TToolBlanks& store, const TRowUnits& row, int32_t position, std::string& answer,
                     const TProtoRefList* refs = nullptr);
// The answer closing the editor leaves (an empty text too), saved.
void StoreBlankAnswer(TToolBlanks& store, const TBlankKey& key, const std::string& answer);

// The blank whose answer field is open (unit 0: none).
struct TOpenBlank {
  TBlankKey key;
  int32_t fontSize = 0;
};
class TUserText;
// Opens the field of the blank at the row position: remembers its key and
// font size and puts a stored answer that is not empty into the field's text.
void OpenBlankAnswer(TOpenBlank& open, TToolBlanks& store, const TRowUnits& row, int32_t position, float fontSize,
                     TUserText* field, const TProtoRefList* refs = nullptr);
// Closing the field: its characters (an empty text too) become the open
// blank's answer, the field is emptied and no blank is open any more. False
// when no blank was open.
bool CloseBlankAnswer(TOpenBlank& open, TToolBlanks* store, TUserText* field);
// Empties the field's text: all its characters go, and of its styles only the
// first stays, used by its one run.
void ResetBlankText(TUserText* field);

// What the export needs of the pane beside the store.
struct TBlankExportSource {
  std::string moduleName;  // UTF-8
  int32_t firstUnit = 1;
  int32_t lastUnit = 0;
  // The article of a unit and an article's title (UTF-8).
  std::function<int32_t(int32_t unit)> articleOf;
  std::function<std::string(int32_t article)> articleTitle;
};
// The article numbering and titles of a tool's paragraphs.
TBlankExportSource ToolBlankExportSource(THelpsVersion* tool);

// " [quorva://read/Name_X#12]" (or the web form).
std::string BlankUnitLink(const std::string& moduleName, int32_t unit, bool programLink);
// The export text: per unit with answers, the article title when the article
// changed, a tab and the unit's link, then two tabs, the answer's number,
// ": " and the answer for each answer. False (out untouched) when the store
// holds no units.
bool BuildBlankAnswersExport(TToolBlanks& store, const TBlankExportSource& source, bool programLinks,
                             TSingleVerse& out);
// The export written as RTF into an open file; without answers the alert
// (7500, 258) names the tool and nothing is written.
bool WriteBlankAnswers(TToolBlanks& store, const TBlankExportSource& source, const std::string& toolName,
                       TFile* file, bool& error);
// The export written to path as RTF; without answers the alert (7500, 258)
// names the tool and nothing is written. error is set when writing failed.
bool ExportBlankAnswers(TToolBlanks& store, const TBlankExportSource& source, const std::string& toolName,
                        const std::string& path, bool& error);
