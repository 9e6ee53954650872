#pragma once
// Verse focus shared with other Bible programs: the verse this program shows
// is published as a reference text in a per-user file that cooperating
// programs watch and read ("SantaFe/Focus/ScriptureReference" in the user's
// runtime folder); a change made by another program scrolls the front text to
// that verse. Switched by the setting "scrollwithotherapps".

#include <cstdint>
#include <string>

// The announcement after a publication: (1, 1) then (0, 0); the program's own
// pair is never followed. The toolkit side installs the sender and calls
// ReceiveVerseFocus when the shared reference changes.
using TFocusAnnounceHook = void (*)(int32_t wParam, int32_t lParam);
extern TFocusAnnounceHook gFocusAnnounceHook;

// The shared reference file: under the path override its "SantaFe" folder,
// else in the user's runtime folder or private temporary folder (that of the
// single-instance socket); empty when there is none.
std::string FocusReferenceFilePath();

// Start-up: forgets the remembered references and loads the book codes.
void InitFocusSharing();
void EndFocusSharing();
void SendVerseFocus(int16_t book, int16_t chapter, int16_t verse);
void ReceiveVerseFocus(int32_t wParam, int32_t lParam);
// The shared reference text (at most 259 bytes); false when there is none.
bool ReadVerseFocus(std::string& text);
