// The message pool: every box, prompt and notice text. "^" ends a text, "~" switches colour.
#pragma once

#include <string_view>

namespace msg {
inline constexpr std::string_view kProgramName = "Mivo v1.2";
// Ends with CR LF so that whatever is printed next starts on a fresh line.
inline constexpr std::string_view kExitBanner = "Mivo v1.2\r\n";
inline constexpr std::string_view kMemoryLow = "\r\nSystem Memory Low - exiting Mivo\r\n";
inline constexpr std::string_view kOperationFailed = "[ Operation Failed ]";
inline constexpr std::string_view kMenuHintKey = "<ESC>";
inline constexpr std::string_view kMenuHint = " Menu";
inline constexpr std::string_view kEofMarker = "<< EOF >>";
inline constexpr std::string_view kProcessing = " Processing File";
// kMenuTable cuts its titles out of this text by fixed column and length: File at 0, Window 7,
// Block 16, Search 24, Text 33, Other 40, Help 48. Changing a word or a gap means changing those
// columns too, as the frames hang from the same ones; a shifted title would still compile.
inline constexpr std::string_view kMenuBar = "File   Window   Block   Search   Text   Other   Help";
inline constexpr std::string_view kNewFile = "NEWFILE.ASM";

inline constexpr std::string_view kErrorReading = " Error Reading File";
inline constexpr std::string_view kCannotOpen = "Can not open file";
inline constexpr std::string_view kCannotSave = "Can not save file";
inline constexpr std::string_view kDiskFull = "Disk Full ?";
inline constexpr std::string_view kUndoOff = "Undo is off: MIVOUND.DAT can not be written";
inline constexpr std::string_view kNoRoomForLine = "No room for another line";

inline constexpr std::string_view kFileChanged = "The File Has Been Changed";
inline constexpr std::string_view kExitWithoutSaving = "Exit Without Saving?";
// The answers come in three splits: kExitYes, kExitNo, kExitSave; kExitYesChosen, kExitYesRest;
// and kExitSaveLead, kExitSaveChosen, kExitSaveRest. Joined in order and without the "~", each
// gives the same 27 characters, "Yes  No  Save File and Exit", so a change of wording or spacing
// belongs in all three.
inline constexpr std::string_view kExitYes = "Y~es ";
inline constexpr std::string_view kExitNo = " No ";
inline constexpr std::string_view kExitSave = " ~S~ave File and Exit";
inline constexpr std::string_view kExitYesChosen = "Y~es";
inline constexpr std::string_view kExitYesRest = "  ~N~o  ~S~ave File and Exit";
inline constexpr std::string_view kExitSaveLead = "Y~es  ~N~o  ";
// Has no "~" around the S, unlike kExitSave, so the whole word is in one colour.
inline constexpr std::string_view kExitSaveChosen = "Save";
inline constexpr std::string_view kExitSaveRest = " File and Exit";

inline constexpr std::string_view kChangedOnDisk = "changed on disk since it was loaded";
inline constexpr std::string_view kSaveOverIt = "Save Over It?";
inline constexpr std::string_view kSavedInPlace =
    "Directory not writable: the file is written in place, without a .BAK";

inline constexpr std::string_view kOverwrite = "Overwrite ";
inline constexpr std::string_view kOverwriteAnswers = " Y~es  ~N~o";

inline constexpr std::string_view kMemoryLimit1 = "Available memory will limit";
// Ends in a blank and kMemoryLimit3 starts with one, so a number fits between them without further
// spacing.
inline constexpr std::string_view kMemoryLimit2 = "file length to ";
inline constexpr std::string_view kMemoryLimit3 = " Lines";
inline constexpr std::string_view kPressAnyKey = " Press any key to continue";
// The line limit goes between this and kTooLong2, which brings the blank behind the number.
inline constexpr std::string_view kTooLong1 = "The file exceeds the limit of ";
inline constexpr std::string_view kTooLong2 = " lines";
inline constexpr std::string_view kTooLong3 = "Press any key to select another file ";
// Starts with a blank because the count stands in front; kLineCut is the form for a count of one.
// The 96 in this and the following texts is typed in, so it does not follow a change of the column
// limit.
inline constexpr std::string_view kLinesCut = " lines were longer than 96 columns and were cut";
inline constexpr std::string_view kLineCut = " line was longer than 96 columns and was cut";
// Continues in kLongLines2, as kLongLine1 does in kLongLine2. Plural goes with plural, since the
// second half starts with "they" or "it".
inline constexpr std::string_view kLongLines1 = " lines are longer than 96 columns and shown cut;";
inline constexpr std::string_view kLongLine1 = " line is longer than 96 columns and shown cut;";
inline constexpr std::string_view kLongLines2 = "they are saved whole unless they are changed";
inline constexpr std::string_view kLongLine2 = "it is saved whole unless it is changed";
inline constexpr std::string_view kLongLineChanged =
    "This line loses its end past column 96 when saved (undo keeps it)";
inline constexpr std::string_view kLineKeptAsRead =
    "This line holds a character without a glyph: it is kept as read";

inline constexpr std::string_view kSaveFileAs = "Save File As:";
inline constexpr std::string_view kSaveBlockAs = "Save Block As:";
inline constexpr std::string_view kDialogAnswers = " OK~ <Enter>~    Cancel ~<Esc>";
inline constexpr std::string_view kListAnswers = "OK~ <Enter>~   Cancel~ <Esc>~   Help~ <F1>";
// 10h is the right-pointing triangle of code page 437.
inline constexpr std::string_view kGotoLine = "Go to Line \x10";

inline constexpr std::string_view kNoFilesEntry = "< No Files> ";
inline constexpr std::string_view kFilesCount = " Files";
// This and the next three are 14 characters wide without the "~", which lines up the right edges
// of the key names.
inline constexpr std::string_view kFileListOk = "Ok     ~<Enter>";
inline constexpr std::string_view kFileListSwitch = "Switch   ~<Tab>";
inline constexpr std::string_view kFileListExit = "Exit     ~<ESC>";
inline constexpr std::string_view kAllFiles = "All Files ~<F2>";
inline constexpr std::string_view kNotFoundMark = "!";

inline constexpr std::string_view kNothingToDo = " Nothing to do ";
inline constexpr std::string_view kNoRoomForBlock = " No Room for Block ";
// The 1000 here and the 8092 below are plain text, to be kept in step by hand with the limits they
// report.
inline constexpr std::string_view kBlockTooLong = " Block size is limited to 1000 lines ";
inline constexpr std::string_view kColumnBlockTooBig = " Column Block is limited to 8092 bytes ";
} // namespace msg
