#pragma once
// Every usable word map of the installation, loaded once per file name and
// shared by all threads. The list is locked; a caller works on a snapshot of
// the maps it holds, so a map that is dropped (re-registered) meanwhile
// stays alive until the caller is done with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVersion;
class TWordMap;

// The word-map file names to load (sorted, ignoring case and diacritics).
// The settings owner fills it at start-up and saves it when it changes.
void SetWordMapFileList(const std::vector<std::string>& names);
std::vector<std::string> GetWordMapFileList();
using TWordMapListSavedHook = void (*)(const std::vector<std::string>& names);
void SetWordMapListSavedHook(TWordMapListSavedHook hook);

// Loads the listed files not loaded yet, at most every 30 seconds.
void EnsureWordMapsLoaded();
// Loads one file of the text modules folder; false when it is not usable.
bool LoadWordMapFile(const std::string& fileName);
// Adds an installed word-map file to the list and drops an older copy of it
// so the next use reloads it. Also the module installers' hook.
void RegisterWordMapFile(const std::string& fileName);
using TRegisterWordMapHook = void (*)(const std::string& fileName);
extern TRegisterWordMapHook gRegisterWordMapHook;

bool WordMapExistsForTexts(const TVersion* textA, const TVersion* textB);
bool WordMapExistsForNames(const std::string& nameA, const std::string& nameB);
// Every partner of the name in every map (duplicates across maps kept);
// false when no map holds the name.
bool GetWordMapPartnerNames(const std::string& name, std::vector<std::string>& partners);
// Every text name of the maps, each exact byte string once.
std::vector<std::string> GetWordMapTextNames(const std::vector<std::shared_ptr<TWordMap>>& maps);
// The first map that pairs the texts in the verse (a verse of text B).
std::shared_ptr<TWordMap> FindWordMapVerse(TVersion* textA, TVersion* textB, int32_t verse,
                                           std::vector<int32_t>& wordsB, std::vector<int32_t>& wordsA);
bool MapWordBetweenTexts(TVersion* textA, TVersion* textB, int32_t wordNumber, bool& found,
                         std::vector<int32_t>& positions, const std::vector<int32_t>& codesB,
                         const std::vector<int32_t>& codesA, int32_t verse);

// A snapshot of the loaded maps, in load order.
std::vector<std::shared_ptr<TWordMap>> GetLoadedWordMaps();
// Map n (1-based) of the loaded list, nil outside.
std::shared_ptr<TWordMap> GetWordMap(int32_t n);
// Forgets every loaded map and the scan time.
void FreeWordMaps();
// The installers' hook is filled here.
void WordMapsStartUp();
