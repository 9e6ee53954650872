#pragma once
// Blanks of workbook tools in navigation windows: the text engine's blank
// drawing goes to the navigation document, and blanks take room in its
// texts unless it switched them off.

void InstallGoToBlankHooks();
