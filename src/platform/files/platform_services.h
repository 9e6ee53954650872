#pragma once
// Small name and text services the file layer needs: file-type codes of
// extensions, the module-bundle test and in-place text replacement.

#include <cstdint>
#include <string>

class TByteBuffer;
class TRecord;

// Sets type to the file type code of the name's extension (ignoring case);
// 0 when the name has none or it is unknown. True when a code was found.
bool GetFileTypeFromName(const std::string& name, uint32_t& type);
// Sets ext to the extension (without dot) of a file kind; empty for none.
void GetExtensionOfFileType(int32_t kind, std::u16string& ext);
// The text after the name's last "." is "atext" or "atool", ignoring case and
// diacritics.
bool IsModuleBundleName(const std::string& name);
bool IsModuleBundleUName(const std::u16string& name);
// An empty suffix never matches.
bool UStrEndsWith(const std::u16string& text, const std::u16string& suffix, bool caseSensitive);
void ReplaceAllUStr(const std::u16string& find, const std::u16string& replacement,
                    std::u16string& text);
void ReplaceByteInStr(char find, char replacement, std::string& text);
// Case-folded form of a text for comparisons that ignore case.
std::u16string FoldCaseUStr(const std::u16string& text);
// A new buffer of the record's flattened size holding its stored bytes; the
// caller frees it.
TByteBuffer* FlattenObjectToBuffer(TRecord* record, bool swap);
