// MIVO.DAT: the window table and the search histories between runs, 1600 bytes.
#pragma once

struct Editor;
enum class FileStatus; // text/files.h

inline constexpr const char* kWorkspaceFileName = "MIVO.DAT";
inline constexpr int kWorkspaceSize = 1600;

void saveWorkspace(Editor& ed);
struct WorkspaceRestore {
    bool restored;     // the windows came back and the current window's file is loaded
    FileStatus status; // how reading that file went, for the caller to report
};
WorkspaceRestore restoreWorkspace(Editor& ed);
