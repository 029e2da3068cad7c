#pragma once

class QQuickWindow;

// For the start-up benchmark: with MIRELO_REPORT_FIRST_FRAME set, prints "first-frame" on
// standard output when the window has shown its first frame. Nothing happens otherwise.
void reportFirstFrameIfAsked(QQuickWindow* window);
