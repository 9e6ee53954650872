#include "settings/files/log_file.h"

#include "foundation/system_info.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/services/alerts.h"
#include "platform/services/dates.h"
#include "platform/text/string_lists.h"
#include "settings/files/settings_folders.h"

namespace {

std::string LittleEndianBytes(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// Every CR as CR LF; a CR LF already there is kept as it is.
std::u16string WithCrLf(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      out += u"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

TLogFile::TLogFile(const TFile* folder, bool& error, const std::string& name) {
  TFile* file = nullptr;
  int16_t code = 0;
  if (!CreateFileInFolderMacOK(name, folder, code, file) || file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    error = true;
    return;
  }
  fFile.reset(file);
  std::string path;
  GetTFilePathUTF8(file, path);
  bool created = false;
  if (!CreateEmptyFileIfMissing(path, created)) {
    error = true;
    return;
  }
  if (created) {
    AppendRaw(u"\xFEFF", false, error);
    WriteHeader(true, error);
  }
  Close();
}

TLogFile::~TLogFile() { Close(); }

void TLogFile::Close() {
  if (fFile && IsTFileOpen(fFile.get())) CloseTFile(fFile.get(), true);
}

std::string TLogFile::GetPath() const {
  std::string path;
  if (fFile) GetTFilePathUTF8(fFile.get(), path);
  return path;
}

std::u16string TLogFile::HeaderLine() {
  std::string stamp;
  GetTimestampText(stamp);
  return u"Version " + GetProductVersionText() + u" - " + AnsiToUStr(stamp) + u"\r\n";
}

void TLogFile::AppendRaw(const std::u16string& text, bool close, bool& error) {
  if (error) return;
  if (!fFile) {
    error = true;
    return;
  }
  if (!IsTFileOpen(fFile.get())) OpenTFile(fFile.get(), error);
  if (error) return;
  bool sizeError = false;
  const int64_t end = GetTFileSize(fFile.get(), sizeError);
  const std::string bytes = LittleEndianBytes(text);
  if (sizeError || !fFile->PosWriteFromBuffOK(bytes.data(), end, static_cast<int64_t>(bytes.size()),
                                              false)) {
    error = true;
  }
  if (close) Close();
}

void TLogFile::WriteHeader(bool noEmptyLines, bool& error) {
  fHeaderWritten = true;
  AppendRaw((noEmptyLines ? u"" : u"\r\n\r\n\r\n") + HeaderLine(), false, error);
}

void TLogFile::AppendLine(const std::u16string& text, bool close, bool& error) {
  if (!fHeaderWritten) WriteHeader(false, error);
  AppendRaw(WithCrLf(text), close, error);
}

void TLogFile::AppendLineMac(const std::string& text, bool close, bool& error) {
  AppendLine(IsValidUTF8(text) ? AnsiToUStr(text) : MacRomanToUStr(text), close, error);
}

// ---- Report lines ------------------------------------------------------------------------

namespace {

std::string ListTextUTF8(int16_t index) {
  bool found = false;
  std::string text;
  GetListStringUTF8(kLogTextsList, index, found, text);
  return text;
}

std::string FullPathUTF8(const TFile* file) {
  std::string path;
  GetTFilePathUTF8(file, path);
  return path;
}

void Append(TLogFile* log, const std::string& text, bool& error, bool close) {
  if (log != nullptr) log->AppendLineMac(text, close, error);
}

}  // namespace

void LogFileCopy(TLogFile* log, int16_t index, const TFile* first, bool& error, bool close,
                 const TFile* second) {
  std::string text = ListTextUTF8(index);
  ReplaceFirstStr("%@", first != nullptr ? GetTFileNameUTF8(first) : std::string(), text);
  text += "\r   " + FullPathUTF8(first) + "\r TO\r   " + FullPathUTF8(second) + "\r\r";
  Append(log, text, error, close);
}

void LogModuleLine(TLogFile* log, const TFile* file, int16_t kind, bool& error, bool close,
                   const std::string& path, const std::string& name) {
  static const char* const kLabels[] = {"Text:", "Tool:", "Parallel:", "UserTool:", "UserNote:",
                                        "Syntax:"};
  const std::string label = kind >= 1 && kind <= 6 ? kLabels[kind - 1] : "";
  std::string text = ListTextUTF8(6);
  ReplaceFirstStr("%@", label + (file != nullptr ? GetTFileNameUTF8(file) : name), text);
  std::string fullPath = file != nullptr ? FullPathUTF8(file) : path;
  if (fullPath.empty()) fullPath = "BAD path name";
  ReplaceFirstStr("%@", fullPath, text);
  Append(log, text, error, close);
}

void LogListLine(TLogFile* log, int16_t index, const std::string& text, bool& error, bool close) {
  std::string line = ListTextUTF8(index);
  ReplaceFirstStr("%@", text, line);
  Append(log, line, error, close);
}

void LogListLine3(TLogFile* log, int16_t index, const std::string& first,
                  const std::string& second, const std::string& third, bool& error, bool close) {
  std::string line = ListTextUTF8(index);
  ReplaceFirstStr("%@", first, line);
  ReplaceFirstStr("%@", second, line);
  ReplaceFirstStr("%@", third, line);
  Append(log, line, error, close);
}
