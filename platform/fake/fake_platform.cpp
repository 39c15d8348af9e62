/*
 * Plays the machine from a script: keys and mouse events come from queues, while child runs, print
 * jobs and normal-screen text are kept for inspection. Both ways of running a child go through
 * record(), and both ways of reading input share one key queue, where a mark stands for each entry
 * of the mouse queue. Callbacks run in the middle of these calls and may change the state the rest
 * of the call uses.
 */
#include "platform/fake/fake_platform.h"

#include "platform/keys.h"

namespace platform {

namespace {

template <typename T> void keepLatest(std::deque<T>& records) {
    while (records.size() > FakePlatform::kRecordsKept) records.pop_front();
}

} // namespace

FakePlatform::FakePlatform(Dos& files) : Platform(files) {
    dos.printerReady = [this] { return spoolerPresent; };
    dos.printJob = [this](std::string_view job) {
        printJobs.emplace_back(job);
        keepLatest(printJobs);
        return spoolerAccepts;
    };
}

// The hooks capture this object, so they must not stay in the Dos it was given.
FakePlatform::~FakePlatform() {
    dos.printerReady = nullptr;
    dos.printJob = nullptr;
}

bool FakePlatform::record(const std::string& program, std::string_view tail, bool outputKept) {
    ChildRun run{
        program,      std::string(tail), childCommand(program, tail, dos, currentEnvironment()),
        editorScreen, normalScreen,      outputKept};
    childRuns.push_back(run);
    keepLatest(childRuns);
    // A command without arguments counts as not started, yet its run is already recorded.
    if (run.command.arguments.empty()) return false;
    return child ? child(run) : true;
}

bool FakePlatform::execute(const std::string& program, std::string_view tail) {
    return record(program, tail, false);
}

ChildEnd FakePlatform::executeKeepingOutput(const std::string& program, std::string_view tail) {
    if (!record(program, tail, true)) return {};
    // Read only after record(), so `child` can still set the output and status of its own run.
    normalScreen += childOutput; // shown as it came
    return {true, childStatus, childOutput};
}

void FakePlatform::setNormalCursorColumn(int column) {
    // The normal screen is kept as the text written to it: the column is reached with blanks.
    const auto lineStart = normalScreen.find_last_of("\r\n");
    // With "ab\r\nxyz" and column 5, the line starts at 4 and holds 3 characters, so two blanks
    // follow; a line already that long stays as it is.
    const std::size_t start = lineStart == std::string::npos ? 0 : lineStart + 1;
    const int now = static_cast<int>(normalScreen.size() - start);
    if (now < column) normalScreen.append(static_cast<std::size_t>(column - now), ' ');
}

FakePlatform& FakePlatform::type(std::string_view text) {
    for (char c : text) keyQueue.push_back(keys::typed(static_cast<std::uint8_t>(c)));
    return *this;
}

std::uint16_t FakePlatform::readKeyEnhanced() {
    if (breakAtRead >= 0 && keyReads == breakAtRead) {
        breakAtRead = -1;
        breakPending = true;
    }
    if (breakPending && onBreak) {
        breakPending = false;
        onBreak();
    }
    if (keyQueue.empty() && onQueueEmpty) onQueueEmpty();
    if (keyQueue.empty()) throw KeysExhausted{};
    ++keyReads;
    screenAtKeyRead = video;
    const std::uint16_t code = keyQueue.front();
    keyQueue.pop_front();
    if (code == kMouseMark) { // a key read passes the mouse over
        // Dropping the event with its mark keeps the queues in step; the skipped mark has still
        // counted in keyReads.
        mouseQueue.pop_front();
        return readKeyEnhanced();
    }
    return code;
}

Input FakePlatform::readInputEnhanced() {
    // A due break is left to readKeyEnhanced(), which runs the hook before it looks at the queue.
    const bool breakDue = breakPending || (breakAtRead >= 0 && keyReads == breakAtRead);
    if (keyQueue.empty() && onQueueEmpty && !breakDue) onQueueEmpty(); // it may add the mouse
    if (keyQueue.empty() || keyQueue.front() != kMouseMark || breakDue)
        return {readKeyEnhanced(), std::nullopt};
    ++keyReads;
    screenAtKeyRead = video;
    keyQueue.pop_front();
    const MouseEvent event = mouseQueue.front();
    mouseQueue.pop_front();
    shift = event.shift;
    return {0, event};
}

MemoryGrant FakePlatform::resizeMemory(std::uint32_t paragraphs) {
    if (memoryLocked) return {false, 0};
    if (paragraphs <= memoryParagraphs) return {true, paragraphs};
    return {false, memoryParagraphs};
}

} // namespace platform
