// Leaving for the command interpreter, printing, and the help screens.
#pragma once

#include "core/cursor.h"

struct Editor;

Cursor shellToDos(Editor& ed, Cursor c); // F11
Cursor runMakeBat(Editor& ed, Cursor c); // F12

Cursor printFile(Editor& ed, Cursor c);        // Alt F12
Cursor printMarkedBlock(Editor& ed, Cursor c); // Alt F11

void readHelpText(Editor& ed);                // the key list into ioBuffer
Cursor showCommandKeys(Editor& ed, Cursor c); // F1
Cursor showAbout(Editor& ed, Cursor c);       // Ctrl F1
