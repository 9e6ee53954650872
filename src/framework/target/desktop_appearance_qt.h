#pragma once
// Whether the desktop shows its dark appearance.

// The toolkit's colour scheme where it knows one, else the desktop portal's
// "color-scheme", else the lightness of the palette's window colour.
bool QtSystemDarkMode();
