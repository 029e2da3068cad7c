#pragma once

#include <functional>

class QQuickWindow;

// Runs `work` once, on the window's thread, when the window's first frame is on screen.
void onFirstFrame(QQuickWindow* window, std::function<void()> work);

// For the start-up benchmark: with MIRELO_REPORT_FIRST_FRAME set, prints "first-frame" on
// standard output when the window has shown its first frame. Nothing happens otherwise.
void reportFirstFrameIfAsked(QQuickWindow* window);
