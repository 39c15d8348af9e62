// The seven pull-down menus of the menu bar.
#pragma once

#include <cstdint>

#include "ui/selection_bar.h"

struct Editor;

// `key` is a menu key (Alt F ... Alt H) or any key whose character is 1Bh (Esc: the menu used
// last). Returns the key code to dispatch: an item's code, a neighbour's menu key, or 0.
std::uint16_t openMenu(Editor& ed, std::uint16_t key);
// The menu key of the menu bar's title at that cell, or 0.
std::uint16_t menuKeyAt(int row, int column);
