#pragma once
// The bibliographic descriptions of the modules and the citation styles:
// the entries file and the styles file of the program's data folder, plus
// the entries that modules bring in their own folder, appended on first use.
// Texts are MacRoman bytes; lines end with CR or LF; fields are tab-separated.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/obj.h"

class THelpsVersion;
class TProtoVersion;
class TSingleVerse;

// The first and the last (paragraph, character offset) of a quoted passage.
struct TPassageRange {
  int32_t firstPara = 0;
  int32_t firstOffset = 0;
  int32_t lastPara = 0;
  int32_t lastOffset = 0;
};

class TBibliography : public TObj {
 public:
  // With load the entries file is read; the styles file always is.
  explicit TBibliography(bool load);
  ~TBibliography() override;
  std::string ClassName() const override { return "TBibliography"; }

  int32_t GetNumEntries() const { return static_cast<int32_t>(fEntryStarts.size()); }
  int32_t GetNumAddedEntries() const { return static_cast<int32_t>(fAddedStarts.size()); }
  int32_t GetNumStyleEntries() const { return static_cast<int32_t>(fStyleStarts.size()); }

  // Field n (from 1) of text[start, end): the bytes after the (n-1)th tab up
  // to the n-th tab or end; next = after that tab, or end + 1.
  static void GetField(int32_t n, const std::string& text, int32_t& next, std::string& value, int32_t end,
                       int32_t start);
  // Entry (clamped to 1..count) without its line end.
  static std::string GetEntryText(int32_t entry, const std::string& text, const std::vector<int32_t>& starts);
  static void GetEntryField(int32_t entry, int32_t field, std::string& value, const std::string& text,
                            const std::vector<int32_t>& starts);
  // Entry starts of text from offset from on; from 0 also looks for the
  // header line ("3\t120": count 120) and answers its count.
  static void BuildLineStarts(const std::string& text, int32_t from, int16_t& header, std::vector<int32_t>& starts);
  // Whether the text begins with a header line: a digit first and fewer
  // than two tabs in the first line.
  static bool StartsWithHeader(const std::string& text);
  // Appends a file's bytes; when text already holds some, a first line that
  // is a header is skipped. Trailing CR and LF go (one byte always stays).
  static bool ReadTextFileToCharArray(const std::string& path, std::string& text);

  // The next entry for the module (its name is the key), or for key without
  // one. position and phase resume a walk; position 0 after the last.
  bool FindEntry(TProtoVersion* module, const std::string& key, std::string& entry, int32_t& position,
                 int32_t& phase, const TPassageRange& range);
  // Reads the module's own entries file once; true when it added entries.
  bool AddModuleEntries(const std::string& name);
  // Title of the section around the paragraph at the level; with convert,
  // en and em dashes become "-".
  static void GetSectionTitle(TProtoVersion* module, int32_t paragraph, int32_t level, int16_t& language,
                              std::string& title, bool convert);

  // RIS records of every entry of the named module (from the source its
  // first entry is found in) appended to output, lines joined by CR LF.
  void ExportModuleRIS(const std::u16string& name, std::string& output, int32_t& position,
                       const std::atomic<bool>* cancel);
  static void WriteRISRecord(const std::string& entry, const std::string& moduleName,
                             const std::atomic<bool>* cancel, int32_t& position, std::string& output);
  // A line: CR LF first unless the output is empty; MacRoman made UTF-8.
  static void WriteRISLine(const std::string& line, std::string& output, int32_t& position);

  // The module's citation in the chosen style (setting
  // "cittoolcitationformat") appended to output; without an entry, a
  // "Simple" style still gives the module's title. Title length and
  // position tell where the last title-like value landed.
  void CiteModule(TSingleVerse& output, TProtoVersion* module, const std::string& fontName, bool pageFlag,
                  const TPassageRange& range, int32_t& titleLength, int32_t& titlePosition);
  // One entry formatted by a template of the styles file: the style name
  // and kind letter given, or (empty name) the chosen style's.
  void FormatCitation(const std::string& entry, const std::string& styleName, char kind,
                      const std::string& fontName, bool pageFlag, const TPassageRange& range,
                      int32_t& titleLength, int32_t& titlePosition, TProtoVersion* module, TSingleVerse& output);

  // Sets the texts directly (no files); rebuilds starts and style names.
  void SetTexts(const std::string& entries, const std::string& styles);

  int16_t fNumEntriesHeader = 0;
  int16_t fNumAddedHeader = 0;
  int16_t fNumStylesHeader = 0;
  std::string fEntriesText;
  std::string fAddedText;
  std::string fStylesText;
  std::vector<int32_t> fEntryStarts;
  std::vector<int32_t> fAddedStarts;
  std::vector<int32_t> fStyleStarts;
  // Distinct style names with their kind word, and their display names.
  std::vector<std::string> fStyleNames;
  std::vector<std::u16string> fStyleLabels;
  std::vector<std::string> fAddedModules;
  // How often a module's own entries file was read (for tests and the log).
  int32_t fModuleFileReads = 0;

 protected:
  // The folder of an installed module's file (ends with "/"); false when
  // the module is not installed.
  virtual bool ModuleFolder(const std::string& name, std::string& folder) const;
  // The page reference of a paragraph (the printed source's volume, year
  // and page) and the offset in it at which that page begins; false when
  // the tool has no page field.
  virtual bool PageReference(THelpsVersion* tool, int32_t paragraph, std::string& text, int32_t& offset) const;

 private:
  using TKeyIndex = std::unordered_map<std::string, std::vector<int32_t>>;
  // Entry numbers by key (field 1), in file order, from entry fromEntry on.
  static void IndexKeys(const std::string& text, const std::vector<int32_t>& starts, int32_t fromEntry,
                        TKeyIndex& index);
  bool AddModuleEntriesLocked(const std::string& name);
  void BuildSourceKindList();
  // Searches source text after entry `after`; 0 when none matches.
  int32_t SearchSource(const std::string& text, const std::vector<int32_t>& starts, const TKeyIndex& keys,
                       int32_t after,
                       const std::string& key, TProtoVersion* module, const TPassageRange& range,
                       bool& titlesFetched, std::string& title0, std::string& title1);

  TKeyIndex fEntryKeys;
  TKeyIndex fAddedKeys;
};

// The entries file name and the styles file name (string list 10402).
std::string BibliographyFileName(int16_t index);
// The bibliography look-up lock: FindEntry and AddModuleEntries hold it, and
// so does any walk over the entries from another thread.
std::mutex& BibliographyLock();

// The program's bibliography (nil before start-up made it).
extern TBibliography* gBibliography;
void MakeBibliography();
void FreeBibliography();
// Log lines of the unit's start and end.
void BibliographyUnitStartUp();
void BibliographyUnitShutDown();
// Installs the start-up step and the module look-ups that answer from it.
void InstallBibliographyHooks();
