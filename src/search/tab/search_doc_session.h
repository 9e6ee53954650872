#pragma once
// A search tab in session and workspace files: written under record code 1
// with the name of its text, read back into its workspace on that text.

// Registers the search tab's record writer and opener with the sessions.
void InstallSearchTabSessionRecords();
