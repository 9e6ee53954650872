#pragma once
// What a source text is before the passes run: refused outright, 8-bit, or
// UTF-8 in a script that one of the program's 8-bit fonts can carry.

#include <cstdint>
#include <string>

struct TImportAlert;

// Refusal of a sample (a UTF-16 mark or a NUL first byte).
constexpr int16_t kSampleAlertList = 7500;
constexpr int16_t kSampleRefusedEntry = 244;

// Looks at the first 20000 bytes. unicode and language start from the
// request's language (1 asks for detection); false, with the refusal in
// alert, when the first byte is 0, 254 or 255.
bool ExamineImportSample(const std::string& source, int16_t requestLanguage, bool& unicode, int16_t& language,
                         TImportAlert& alert);
// The language of a UTF-16 sample by the script of its last tried character;
// each line's reference is passed over. 1 when none is tried or one is unknown.
int16_t DetectImportScript(const std::u16string& sample);
// Every line from UTF-8 into the language's 8-bit encoding; the pilcrow
// becomes the language's paragraph byte. False, with the text unchanged, when
// some character has no 8-bit form.
bool ConvertUTF8ToLegacy(std::string& text, int16_t language);
