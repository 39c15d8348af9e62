// The file selection dialog and the current directory.
#pragma once

struct Editor;

// Fills ed.window.fileName with the name to load; ed.noFileChosen tells whether the user gave up.
void selectFile(Editor& ed);
// An open file list has chosen nothing: the window gets its own name and title back (for
// what a hang-up writes while the list waits for a key).
void restoreNameBeforeList(Editor& ed);
// Fills ed.screen.currentDirectory ("C:\DIR") and ed.screen.currentDrive from DOS.
void readCurrentDirectory(Editor& ed);
