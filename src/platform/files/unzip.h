#pragma once
// Extraction of chosen entries of a ZIP archive into a folder. The reader
// checks the whole archive first (entries that would land outside the output
// folder, links, entry counts and sizes against the limits) and unpacks it
// into a hidden staging folder inside the output folder; extracting an entry
// moves it from there to its place. Closing removes the staging folder.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "platform/files/zip_archive.h"

// What the reader raises: a missing or damaged archive, a refused entry, a
// failed write.
class EZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry of the central directory.
struct TZipEntryInfo {
  std::string fStoredName;  // the name bytes as the archive stores them
  std::string fPath;        // where it goes inside the output folder (UTF-8)
  bool fFolder = false;
  bool fLeftOut = false;    // hidden or "__MACOSX" names, never extracted
};

class TZipReader : public TObj {
 public:
  TZipReader();
  ~TZipReader() override;
  std::string ClassName() const override { return "TZipReader"; }

  // Set by the caller before extracting.
  std::string fFileName;                 // the archive (UTF-8 path)
  std::string fOutputPath;               // the output folder (must exist)
  std::vector<std::string> fFileNames;   // requested entry names; empty = all
  TZipLimits fLimits;

  // Filled by ReadCentralDirectory, in the archive's order.
  std::vector<TZipEntryInfo> fEntries;
  // Destination-relative paths extracted by the last run, in order.
  std::vector<std::string> fExtracted;
  // Set from another thread to stop the base extraction between entries.
  bool fTerminated = false;
  int64_t fTotalEntries = 0;

  // Extracts one entry of fEntries (0-based) to its place under the output
  // folder.
  virtual void UnZipOneFile(size_t index);
  // Every requested entry, matched on the UTF-8 form of its name, placed all
  // together or not at all; reports the totals and places nothing when
  // fTerminated is set.
  virtual void UnZipAllFiles();

  // Checks the archive and stages its entries; raises EZipError.
  void OpenInput();
  void ReadCentralDirectory();
  // Removes the staging folder; safe to call twice.
  void CloseInput();
  bool IsOpen() const { return !fStagePath.empty(); }

 protected:
  // A requested name equal to the text, ignoring ASCII case.
  bool IsRequested(const std::string& name) const;
  // Moves the chosen entries (indexes into fEntries) from the staging folder
  // to the output folder, all of them or, on any obstacle, none; raises
  // EZipError.
  void PlaceEntries(const std::vector<size_t>& indexes);

 private:
  std::string fStagePath;
};

class TQuorvaUnZipper : public TZipReader {
 public:
  std::string ClassName() const override { return "TQuorvaUnZipper"; }
  // Each requested entry in directory order, matched on its name as stored;
  // no totals and no stop request. The archive is closed also on failure.
  void UnZipAllFiles() override;
};

// Unpacks every entry (or the named ones) of the archive into destPath; false
// with the reason in error when the archive is refused or damaged.
bool UnZipFilesOK(const std::string& archivePath, const std::string& destPath,
                  const std::vector<std::string>& names, std::string& error);
