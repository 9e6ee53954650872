#include "framework/target/paste_out.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "framework/target/target_application.h"
#include "platform/services/alerts.h"
#include "platform/services/clipboard.h"

TProcessListProc gProcessListHook = nullptr;
TSelectionTextProc gPrimarySelectionHook = nullptr;

namespace {

struct TTargetProgram {
  const char* executable;
  const char* programName;
};
// In the order each process is tested. The office suite runs as "soffice.bin"
// on this system; the others are the programs' names under a Windows layer.
constexpr TTargetProgram kTargets[] = {
    {"WinWord.exe", "Word"},       {"WordPad.exe", "WordPad"},   {"powerpnt.exe", "powerpnt"},
    {"soffice.exe", "soffice"},    {"soffice.bin", "soffice"},   {"soffice", "soffice"},
    {"Evernote.exe", "Evernote"},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Every process of the table the system lets this user see; only names are read.
bool ReadProcTable(std::vector<TRunningProcess>& processes) {
  processes.clear();
  DIR* dir = ::opendir("/proc");
  if (dir == nullptr) return false;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    std::ifstream comm("/proc/" + name + "/comm");
    std::string executable;
    if (!comm || !std::getline(comm, executable)) continue;  // gone or not ours to read
    processes.push_back({std::stoi(name), executable});
  }
  ::closedir(dir);
  std::sort(processes.begin(), processes.end(),
            [](const TRunningProcess& a, const TRunningProcess& b) { return a.fId < b.fId; });
  return true;
}

void TrimControls(std::string& text) {
  size_t start = 0;
  while (start < text.size() && static_cast<uint8_t>(text[start]) < 33) ++start;
  size_t end = text.size();
  while (end > start && static_cast<uint8_t>(text[end - 1]) < 33) --end;
  text = text.substr(start, end - start);
}

}  // namespace

bool ListRunningProcesses(std::vector<TRunningProcess>& processes) {
  return gProcessListHook != nullptr ? gProcessListHook(processes) : ReadProcTable(processes);
}

std::string PasteTargetProgramName(const std::string& executable) {
  const std::string name = Lower(executable);
  for (const TTargetProgram& target : kTargets) {
    if (name == Lower(target.executable)) return target.programName;
  }
  return std::string();
}

bool FindPasteTargetProgram(std::string& programName) {
  programName.clear();
  std::vector<TRunningProcess> processes;
  if (!ListRunningProcesses(processes)) return false;
  for (const TRunningProcess& process : processes) {
    if (process.fId == 0) continue;
    programName = PasteTargetProgramName(process.fExecutable);
    if (!programName.empty()) return true;
  }
  return false;
}

void GetClipboardText(std::string& text) {
  text.clear();
  if (!BWOpenClipboard()) return;
  TCharArray data;
  // The desktop's clipboard often holds Unicode text only; the 8-bit form
  // is taken when there is no Unicode one.
  if (GetDataFromClipboardOK(gCurrentFrameWindow, &data, kClipFormatUnicodeText) && data.GetSize() > 0) {
    text = UStrToMacRoman(
        LEBytesToUTF16(std::string(reinterpret_cast<const char*>(data.Data()), static_cast<size_t>(data.GetSize()))));
  } else if (GetDataFromClipboardOK(gCurrentFrameWindow, &data, kClipFormatText) && data.GetSize() > 0) {
    text.assign(reinterpret_cast<const char*>(data.Data()), static_cast<size_t>(data.GetSize()));
  }
  while (!text.empty() && text.back() == '\0') text.pop_back();
  BWCloseClipboard();
}

void GetTargetProgramSelection(std::string& text) {
  text.clear();
  std::string program;
  if (!FindPasteTargetProgram(program) || gPrimarySelectionHook == nullptr) return;
  text = UStrToMacRoman(gPrimarySelectionHook());
  TrimControls(text);
}

void PasteClipboard(bool plainText) {
  (void)plainText;
  std::string program;
  if (!FindPasteTargetProgram(program)) return;
  ListAlert(kAlertPlain, kPasteNoticeAlertList, kPasteNoticeAlertIndex, 0, 1, 0, 0,
            AnsiToUStr(program), std::u16string());
}

int32_t VersesDialogOpenHook() { return 0; }
void VersesDialogCloseHook() {}
