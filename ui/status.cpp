#include "core/editor.h"
#include "core/resume.h"
#include "screen/screen.h"
#include "ui/ui.h"

void showStatusMessage(Editor& ed, std::string_view text) {
    showBottomText(ed, text);
    beep(ed);
    resumeMainLoop();
}
