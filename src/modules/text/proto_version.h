#pragma once
// The base of every opened content module that carries text (texts, tools,
// user tools, parallels): the common front of the module file (long name,
// version-info header, old or new layout, info text), the open sequence with
// its sticky error flag, the book-name blocks and the verse tables.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/modules/proto_module.h"
#include "modules/text/verse_match.h"

class TCharArray;
class TConcordDisplayRec;
class TDictionary;
class TError;
class TFile;
class TGraphicsDisplayRec;
class TStatisticsDisplayRec;
class TStrArray;
class TVersionInfoRec;
class TVsGroupArray;
class TVsTable;
class TWdFreqDisplayRec;

// Module kinds answered by GetModuleType.
constexpr int32_t kModuleTypeText = 1;
constexpr int32_t kModuleTypeTool = 2;
constexpr int32_t kModuleTypeParallel = 3;
constexpr int32_t kModuleTypeUserTool = 4;

// Where the fixed parts of a module file lie.
constexpr int64_t kModuleHeaderOffset = 256;
constexpr int64_t kNewLayoutVersionTextOffset = 300;
constexpr int64_t kNewLayoutMinVersionOffset = 332;
constexpr int64_t kNewLayoutFlagsOffset = 364;
constexpr int64_t kNewLayoutPointersOffset = 396;
constexpr int64_t kNewLayoutBlocksOffset = 524;
constexpr int32_t kMaxInfoTextLength = 32767;

// Alert of a module that needs a newer program (list, index).
constexpr int16_t kModuleAlertList = 7500;
constexpr int16_t kModuleTooNewIndex = 12;

// On from the start; operations that open many modules at once switch it off.
extern std::atomic<bool> gModuleCacheTrimAllowed;

// A module name that may become part of a path: not empty, at most 31 bytes,
// no path separator, no drive colon, no "..", no control character.
bool IsSafeModuleName(const std::string& name);

// count counted strings (length byte, characters) of recordSize bytes each,
// read as one block at the file's position and appended to target.
void ReadCountedRecords(TFile* file, int32_t count, int32_t recordSize, TStrArray& target,
                        bool& err);

// "13.1" -> 131, "13.10" -> 140, "13" -> 130, "0.5" -> 5, "" -> 0.
int32_t ParseMinVersionText(const std::string& text);

// A new header record (the caller owns it), read at the file's position when
// the file exists and err is clear.
TVersionInfoRec* ReadVersionInfoHeader(TFile* file, bool& err);
void WriteVersionInfoHeader(TFile* file, TVersionInfoRec* header, bool& err);

class TProtoVersion : public TProtoModule {
 public:
  ~TProtoVersion() override;

  int32_t GetModuleType() const;

  // ---- operations of the kinds ----
  virtual bool AcceptsDocClass(int16_t docClass) const { return true; }
  virtual void ApplyVersionInfo(TVersionInfoRec* header, bool warn, bool& err) {}
  virtual int32_t GetFlags() const { return fFlags; }
  virtual void ReadNewHeader(TVersionInfoRec* header, bool& err) {}
  // Each kind reads its blocks and calls this last.
  virtual void LoadContents(bool& err);
  virtual int32_t GetNumUnits() const { return 0; }
  virtual bool UsesLanguage(int16_t language) const { return false; }
  virtual bool IsUnicode() const { return false; }
  virtual bool HasTabTables() const { return false; }
  virtual bool HasExtendedDisplayList() const { return false; }

  // ---- blocks of the old layout, read at the file's position ----
  void ReadBookList(bool& err);
  void ReadAltBookNames(bool& err);
  void ReadBookAbbrevs(TStrArray* target, bool& err);
  void CreateVsTable(bool corpusOne, bool& err);
  void CreateVsMatch(bool matchTablesStored, bool& err);

  std::string ClassName() const override { return "TProtoVersion"; }

  // ---- names and references of the text's verses ----
  // The full name of a book; title-cased unless the names are plain. Empty
  // outside the list.
  void GetBookName(int32_t book, std::string& name) const;
  // "Gen 1:1": the reference abbreviation, a blank, chapter and verse.
  void GetVerseRefText(int16_t verse, std::string& text) const;
  // The same with the module's own abbreviation always.
  void GetOwnVerseRefText(int16_t verse, std::string& text) const;
  void GetTagLabel(std::string& text) const;
  // Labels the module's folder dictionary may override.
  void GetInfoLabel(std::string& text) const;
  void GetPageLabel(std::string& text) const;
  void GetCaptionLabel(std::string& text) const;

  // ---- typed references ----
  // A list of references ("Gen 1:1-5; Ex 3") into verse ranges; text is
  // prepared in place. Errors go to the record (list 7001) and set err.
  void ParseReferences(std::string& text, TVsGroupArray& list, bool& err, bool keep,
                       bool normalise, TError& error) const;
  // One reference into one verse index; 0 on error.
  void ParseReference(std::string& text, int16_t& verse, TError& error) const;

  std::string fLongName;
  std::string fDocName;
  std::string fVersionText;
  std::unique_ptr<TCharArray> fInfoText;
  int32_t fListIndex = 0;
  int16_t fInfoLength = 0;
  int16_t fLang = 1;
  int16_t fCorpus = 0;
  int16_t fNumBooks = 0;
  int16_t fBookNumberBase = 0;
  int16_t fDocClass = 0;
  int16_t fToolLang = 0;
  int16_t fDisplay = 0;
  int32_t fFlags = 0;
  std::unique_ptr<TStrArray> fBookNames;
  std::unique_ptr<TStrArray> fBookAbbrevs;
  std::unique_ptr<TStrArray> fAltBookNames;
  std::unique_ptr<TStrArray> fAltBookNames2;
  std::unique_ptr<TVsTable> fVsTable;
  std::unique_ptr<TVsTable> fVsTable2;
  std::unique_ptr<TVsMatch> fVsMatch;
  std::unique_ptr<TVsMatch> fVsMatch2;
  TFile* fCompanionFolder = nullptr;  // opened and closed by the text kind
  std::unique_ptr<TDictionary> fInfoDict;
  std::unique_ptr<TStatisticsDisplayRec> fStatDisplay;
  std::unique_ptr<TGraphicsDisplayRec> fGraphDisplay;
  std::unique_ptr<TWdFreqDisplayRec> fWdFreqDisplay;
  std::unique_ptr<TConcordDisplayRec> fConcordDisplay;
  // What the versification mapping needs of this module.
  TVsMatchModuleFacts fMatchFacts;

  bool fHeaderExtra = false;
  bool fTagged = false;
  bool fPlainBookNames = false;
  bool fNamedChapters = false;
  bool fLongAbbrevs = false;
  bool fFolderInfo = false;
  bool fNewLayout = false;

 protected:
  // Takes the file over and resets the fields (the error module stops here).
  explicit TProtoVersion(TFile* file);
  // The open; a kind's constructor calls it last, so the kind's operations run.
  // err is false on return when the module is usable.
  void Open(bool& err, bool warn, int16_t listIndex);

 private:
  void ReadOldLayout(TVersionInfoRec* header, bool warn, bool& err, bool& quiet);
  void ReadNewLayout(TVersionInfoRec* header, bool warn, bool& err, bool& quiet);
  bool VersionCheckOK(int32_t minVersion, bool warn);
};

// The facts the module information dialog shows.
struct AboutInfoRec {
  std::string docName;
  std::string longName;
  std::string versionText;
  int16_t infoLength = 0;
  const TCharArray* infoText = nullptr;  // the module's, not owned
  bool newLayout = false;
};
void GetAboutInfo(const TProtoVersion* module, AboutInfoRec& info);


// The text-module unit's start-up and shut-down: the debug-log lines, and at
// shut-down the module name remembered by GetProtoVersion is forgotten.
void TextModulesUnitStartUp();
void TextModulesUnitShutDown();
