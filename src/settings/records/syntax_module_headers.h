#pragma once
// Headers of syntax-data and diagram-data modules read without opening the
// module, and the data-set names built from them.

#include <string>

class TFile;
class TTextHeader;

// The folder of gloss, syntax and word-map modules, fixed by the application
// core at start-up.
extern std::u16string gSyntaxModulesFolder;

// The versionText of a syntax or diagram module file's header.
void ReadSyntaxModuleVersion(TFile* file, std::string& versionText, bool& error);
// Reads the header of the named file of the syntax-modules folder.
bool ReadModuleHeaderOK(const std::u16string& fileName, TTextHeader& header);
// The module name plus the syntax-data or the diagram-data suffix.
bool ReadModuleHeaderByNameOK(const std::string& moduleName, TTextHeader& header);
bool ReadDiagramHeaderByNameOK(const std::string& moduleName, TTextHeader& header);
// The data set a syntax or diagram module file belongs to.
void GetSyntaxDataName(const std::string& fileName, const TTextHeader& header, std::string& name);
