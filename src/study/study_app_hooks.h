#pragma once
// The study layer's commands that the application core's menus run.

void InstallStudyAppHooks();
void RemoveStudyAppHooks();
