// The one-entry position stack and go to line.
#pragma once

#include "core/cursor.h"

struct Editor;

Cursor pushPosition(Editor& ed, Cursor c);
Cursor popPosition(Editor& ed, Cursor c);
Cursor gotoLine(Editor& ed, Cursor c);
