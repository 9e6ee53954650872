#pragma once
// The Tutorials menus (231 in the menu bar, 2888 on request): the tutorial
// files of the program's Resources folder and of the user's own folder, read
// once each and offered while their requirements hold, listed by difficulty
// and by tag, with the recently finished ones.

#include <cstdint>
#include <string>

class TObjectArray;
class TStrArray;
class TTutorial;

// Fills the menu when it is empty (group 2: submenus from 10001, group 3:
// from 15001), from the tutorial folders of the program and of the user.
void BuildTutorialsMenu(int32_t menuNumber, int16_t group);
// The same from the given folders (either may be empty or missing).
void BuildTutorialsMenuFrom(int32_t menuNumber, int16_t group, const std::string& resourcesFolder,
                            const std::string& userFolder);

// The 1-based place a tutorial takes in a list kept by sort name: before
// any entry of an equal name (case ignored).
int32_t InsertTutorialSorted(const TTutorial& tutorial, const TObjectArray& list);
// The first offered tutorial of that name (case and diacritics ignored).
TTutorial* FindTutorialByName(const std::u16string& name);
// Opens it through the tutorial dialog's hook; nothing for an unknown name.
void OpenTutorialByName(const std::u16string& name);
// A menu title back to the tutorial's English name.
void EnglishTutorialTitle(std::u16string& title);
// Records a finished tutorial as the newest of at most ten recent ones.
void AddRecentTutorial(const TTutorial& tutorial);
void AddRecentTutorialName(TStrArray& recent, const std::string& name);

// The tutorial dialog of the dialogs layer (it takes its own copy).
using TOpenTutorialHook = void (*)(const TTutorial& tutorial);
extern TOpenTutorialHook gOpenTutorialHook;

// Frees the offered, waiting and known lists (end of the program, tests).
void ReleaseTutorialLists();
