#pragma once
// The Library's author search in tool search windows.

// Installs the Library's hook that hands out a tool search window's author
// search (nil for any other document).
void InstallLibraryAuthorSearch();
void RemoveLibraryAuthorSearch();
