#include "core/editor.h"
#include "core/resume.h"
#include "screen/screen.h"
#include "screen/view.h"
#include "ui/ui.h"

void showStatusMessage(Editor& ed, std::string_view text) {
    showBottomText(ed, text);
    beep(ed);
    resumeMainLoop();
}

std::uint16_t showBottomNotice(Editor& ed, std::string_view text, const BottomNotice& how) {
    if (how.clearRow) fillCells(ed, screenOffset(24, 0), platform::kColumns, ' ', attr::kMessage);
    writeBracketed(ed, screenOffset(24, how.column), text, how.first);
    if (!how.waitForKey) return 0;
    const std::uint16_t key = readKey(ed);
    drawBottomLine(ed);
    return key;
}
