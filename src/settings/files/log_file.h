#pragma once
// Report logs: append-only UTF-16 little-endian text with a byte-order mark,
// lines ending in CR LF, each run of the program opened by a header line
// "Version <version> - <local date and time>".

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TFile;

// List of the report texts the log routines fill in.
inline constexpr int16_t kLogTextsList = 10455;

class TLogFile : public TObj {
 public:
  // The file of that (MacRoman) name in the folder, created when missing; a
  // new file gets the byte-order mark and the header without empty lines.
  TLogFile(const TFile* folder, bool& error, const std::string& name);
  ~TLogFile() override;

  // Every CR becomes CR LF (a CR LF already there stays as it is); the header
  // goes first when this object has not written it yet.
  void AppendLine(const std::u16string& text, bool close, bool& error);
  // UTF-8 text as it is, any other text taken as MacRoman.
  void AppendLineMac(const std::string& text, bool close, bool& error);
  // With three empty lines before it unless noEmptyLines.
  void WriteHeader(bool noEmptyLines, bool& error);
  void Close();
  std::string GetPath() const;

  // "Version <version> - yyyy_MM_dd HH_mm_ss" and a line end.
  static std::u16string HeaderLine();

 private:
  void AppendRaw(const std::u16string& text, bool close, bool& error);

  std::unique_ptr<TFile> fFile;
  bool fHeaderWritten = false;
};

// Each builds its text and appends it when log is not nil.
// Index 2 reports a copy, 3 a copy that replaced a file.
void LogFileCopy(TLogFile* log, int16_t index, const TFile* first, bool& error, bool close,
                 const TFile* second);
// kind 1..6: "Text:", "Tool:", "Parallel:", "UserTool:", "UserNote:", "Syntax:".
void LogModuleLine(TLogFile* log, const TFile* file, int16_t kind, bool& error, bool close,
                   const std::string& path, const std::string& name);
void LogListLine(TLogFile* log, int16_t index, const std::string& text, bool& error, bool close);
void LogListLine3(TLogFile* log, int16_t index, const std::string& first,
                  const std::string& second, const std::string& third, bool& error, bool close);
