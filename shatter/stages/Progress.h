#pragma once

#include <string>

namespace Kalvex::Shatter {

// The host's prompt line. Called on the host's own thread only, never from a worker.
void pushPrompt(const std::wstring& text);
void popPrompt();
void replacePrompt(const std::wstring& text);
void displayTempPrompt(const std::wstring& text, int msec);

// The stage texts of the prompt line; a stage that polls Esc says how to cancel it.
inline constexpr wchar_t kFragmentPrompt[] = L"Fragment process...";
inline constexpr wchar_t kClusteringPrompt[] = L"Clustering process...";
inline constexpr wchar_t kEscHint[] = L"[Hold Esc to cancel the process]";

// "<stage>N% [Hold Esc to cancel the process]", or without the hint "<stage>N%".
std::wstring progressPrompt(const wchar_t* stage, int percent, bool escHint);

// How long the fragment stage's failure messages stay on the prompt line.
inline constexpr int kFragmentMessageMs = 5000;

// The user's cancel key. start() forgets a press made before the operation began; isPressed()
// answers only while this process's window is in front, so Esc typed into another application
// never cancels. isPressed() is safe to call from workers.
struct EscCancel {
    static void start();
    static bool isPressed();
};

}  // namespace Kalvex::Shatter
