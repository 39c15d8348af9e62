// MIVO.DAT: the window table and the search histories between runs, 1600 bytes.
#pragma once

struct Editor;

inline constexpr const char* kWorkspaceFileName = "MIVO.DAT";
inline constexpr int kWorkspaceSize = 1600;

void saveWorkspace(Editor& ed);
// True when the workspace was restored and the current window's file loaded.
bool restoreWorkspace(Editor& ed);
