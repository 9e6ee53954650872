#pragma once
// The info pane's job body: for the verse the pane stands at, it fills the
// job's sections from the installed tools, texts and parallels, the topic
// data and the text's words, and sets the pane-level texts. It runs on the
// pane's worker and reads only the inputs fixed when the job started.

#include <cstdint>
#include <string>

class TInfoPaneThreadData;
class TProtoModule;
struct TInfoWorkerContext;

// Section type codes (entries of string list 11010) of the module sections.
inline constexpr int16_t kInfoReferenceType = 10;
inline constexpr int16_t kInfoStudyBibleType = 23;
inline constexpr int16_t kInfoToolListType = 14;
inline constexpr int16_t kInfoCommentaryType = 8;
inline constexpr int16_t kInfoTextsType = 28;
// The folder names of sections 1, 2 and 4: list 660 entries 2, 9 and 16.
inline constexpr int16_t kInfoFolderList = 660;

// The cross-reference tool used when the pane names none that opens.
inline constexpr char kInfoSecondCrossRefTool[] = "TSK";
// The cross-reference tool whose group titles are bold runs.
inline constexpr char kInfoBoldTitleCrossRefTool[] = "CrossRefs";

// Fills the job's sections first..last (the job's section, or all), the
// verse label, the outline title and section 1's title choice; answers
// whether the pane stood at a verse.
bool UpdateAllInfoData(TInfoPaneThreadData& job, TInfoWorkerContext& context);

// Makes UpdateAllInfoData the info pane's job procedure. Call once at
// start-up (with the pane worker).
void InstallInfoJob();

// Where the job's modules come from. By default the module entry opens them
// on the worker (its thread manager keeps them) and they move to the pane's
// cache. A source given here makes a new module the cache then owns; tests
// use it to open modules from their files. Nil restores the default.
using TInfoModuleSource = TProtoModule* (*)(int16_t kind, const std::string& name);
void SetInfoModuleSource(TInfoModuleSource source);
