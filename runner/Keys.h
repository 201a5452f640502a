#pragma once

#include <cstdint>

namespace runner {

// Tells a lone Esc from the escape sequences a terminal sends for other keys (arrows, function
// keys) and for Alt chords, which all begin with the Esc byte.
class EscapeScanner {
public:
    // Takes the next byte; true once an Esc before it stands alone.
    bool Feed(uint8_t byte);
    // No byte came for a while: true if the last one was a lone Esc.
    bool Idle();
    // Part of a key is in: the next byte, or the pause, settles it.
    bool Waiting() const;

private:
    enum class State { kText, kEscape, kSequence, kShiftedKey };
    State state_ = State::kText;
};

// For as long as it lives, Esc on the terminal, pressed or held, is the host's Esc key, and so
// is a first Ctrl-C; a second Ctrl-C ends the program. The terminal is read only when standard
// input is one and the program is in its foreground; its settings come back on every way out:
// the end of the object, exit, and the signals that stop or end the program.
class TerminalKeys {
public:
    TerminalKeys();
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;
};

}  // namespace runner
