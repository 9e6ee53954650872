#pragma once
// The in-memory entry of one tutorial file (a JSON object, extension
// "atutor"): the fields the tutorial menu shows and the player needs, whether
// the file is usable, and whether this installation meets its requirements.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/obj.h"

class TDictionary;
class TObjectArray;
class TStrArray;

// Hooks of the application: is the atlas edition tutorials need installed,
// is the timeline of that number installed, is the program checking
// tutorial texts (requirements are not tested then). Nil counts as no.
using TTutorialInstalledHook = bool (*)(int32_t which);
extern TTutorialInstalledHook gTutorialAtlasInstalledHook;
extern TTutorialInstalledHook gTutorialTimelineInstalledHook;
using TTutorialCheckModeHook = bool (*)();
extern TTutorialCheckModeHook gTutorialCheckModeHook;
// The program's version code; nil reads the program file's.
using TProgramVersionCodeHook = int32_t (*)();
extern TProgramVersionCodeHook gProgramVersionCodeHook;

class TTutorial : public TObj {
 public:
  // Loads the file of that name from the folder; loaded tells whether it is
  // usable, requirementsMet is true unless a loaded file's are unmet.
  TTutorial(const std::string& fileName, const std::string& folderPath, bool& loaded, bool& requirementsMet);
  ~TTutorial() override;

  TTutorial* Clone() const;
  bool LoadFromFile(const std::string& fileName, const std::string& folderPath);
  bool ReadFields();
  bool RequirementsMet() const;

  TDictionary* fDictionary = nullptr;
  int32_t fMinVersion = 0;
  int32_t fActionCount = 0;
  std::u16string fName, fSortName, fFileName, fDifficulty, fSummary, fCompletion, fNextTutorial;
  TStrArray* fRequirements = nullptr;
  TStrArray* fTags = nullptr;
  TObjectArray* fActions = nullptr;  // borrowed from fDictionary unless owned

 private:
  void ReleaseArrays();
  bool fOwnsActions = false;
};
