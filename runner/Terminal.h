#pragma once

#include <string>

namespace runner {

// The prompt line on standard error: one line rewritten in place on a terminal, else one line
// per change.
class PromptLine {
public:
    PromptLine();
    void Show(const std::wstring& text);
    // Ends the rewritten line before other output.
    void Finish();

private:
    bool terminal_;
    bool open_ = false;
    std::wstring last_;
};

// Ctrl-C presses Esc for the host instead of ending the program.
void RouteInterruptToEscape();

}  // namespace runner
