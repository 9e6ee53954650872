#pragma once
// Small in-place editing and searching operations on byte strings (MacRoman
// unless said otherwise) and UTF-16 strings, used wherever text is prepared for
// display, file names, keys and protocol fields. Positions are 1-based.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A set of byte values.
using TCharSet = std::bitset<256>;
// The set of the bytes of chars.
TCharSet MakeCharSet(std::string_view chars);

// ---- Case and character mapping ----------------------------------------------------
// A-Z and the MacRoman accented capitals to their small letters.
void LowerCaseMacRoman(std::string& s);
// a-z and the MacRoman accented small letters to their capitals; changed tells
// whether ch was mapped.
void UpperCaseMacRomanChar(uint8_t& ch, bool& changed);
// Only A-Z to a-z.
void LowerCaseASCII(std::string& s);
void ReplaceChar(uint8_t oldCh, uint8_t newCh, const std::string& src, std::string& dst);
// A lower-case identifier of a MacRoman title: blanks become "_", accented
// letters their base letter, other punctuation is dropped ("Genesis & Exodus"
// gives "genesis_exodus").
void MakeIdentifier(const std::string& src, std::string& dst);

// ---- Trimming and cutting ------------------------------------------------------------
// Removes leading and trailing blanks (byte 20 only, not tabs); answers the new length.
int32_t TrimSpaces(std::string& s);
int32_t TrimSpacesU(std::u16string& s);
void TrimLeftSet(std::string& s, const TCharSet& set);
void TrimRightSet(std::string& s, const TCharSet& set);
void TrimSet(std::string& s, const TCharSet& set);
void RemoveAllChar(uint8_t ch, std::string& s);
// Deletes from the first ch to the end; no change when ch is absent.
void TruncateAtChar(uint8_t ch, std::string& s);
// before/after the first ch; without ch the whole text and an empty rest.
void SplitAtChar(uint8_t ch, const std::string& s, std::string& before, std::string& after);
// Keeps what lies between the first startMarker and the last endMarker. No
// change unless both occur in that order (empty markers never occur).
void KeepBetweenMarkers(std::string& s, const std::string& startMarker,
                        const std::string& endMarker);

// ---- Searching and matching ------------------------------------------------------
// Position of the last occurrence, 0 when absent; an empty sub gives length + 1.
int32_t LastPos(const std::string& sub, const std::string& s);
int32_t LastPosU(const std::u16string& sub, const std::u16string& s);
// sub is not empty and s holds it at index.
bool MatchAt(const std::string& sub, const std::string& s, int32_t index);
// The same comparing map[byte] on both sides.
bool MatchAtMapped(const std::string& sub, const std::string& s, int32_t index,
                   const uint8_t (&map)[256]);
bool MatchAtU(const std::u16string& sub, const std::u16string& s, int32_t index);
// Every byte to itself except a-z to A-Z and "_" to a blank.
const uint8_t (&LooseMatchMap())[256];
// False for an empty suffix or one longer than s; ignoreCase compares through
// the loose-match map (so "_" matches a blank).
bool EndsWithStr(const std::string& s, const std::string& suffix, bool ignoreCase);
// Whether any character of chars occurs in text; with utf8 the characters of
// chars are whole UTF-8 sequences, else single bytes.
bool ContainsAnyChar(const std::string& chars, const std::string& text, bool utf8);
// Consecutive bytes from start that are (not) in the set; 0 beyond the end.
int32_t CountCharsInSet(const std::string& s, const TCharSet& set, int32_t start);
int32_t CountCharsNotInSet(const std::string& s, const TCharSet& set, int32_t start);

// ---- Building ----------------------------------------------------------------------
// Replaces the first occurrence; no change when absent or when search is empty.
void ReplaceFirstU(const std::u16string& search, const std::u16string& replacement,
                   std::u16string& s);
// result := query + "&" + name + "=" + value, without escaping.
void AppendQueryPairU(const std::u16string& query, const std::u16string& name,
                      const std::u16string& value, std::u16string& result);
// length characters drawn uniformly from the whole alphabet (empty alphabet:
// empty result). Not for secrets: the generator is not cryptographic.
void RandomString(int32_t length, const char* alphabet, std::string& s);
// "0"-"9" -> 0-9, "A"-"F" and "a"-"f" -> 10-15, anything else -> 0.
uint8_t HexDigitValue(uint8_t ch);
// bytes := count bytes, each from two hexadecimal digits of hex (digits past the
// end of hex read as 0).
void HexPairsToBytes(std::string_view hex, std::vector<uint8_t>& bytes, int32_t count);
