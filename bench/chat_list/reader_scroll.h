#pragma once

#include <vector>

class ChatPaneHost;

// What scrolling a chat from its newest message to its oldest and back cost, frame by frame.
struct ScrollRun {
    // Interface-thread CPU milliseconds from each scroll step to the frame that shows it.
    std::vector<double> stepMs;
    // Wall milliseconds of each of those frames' render cycles (update request to swap).
    std::vector<double> renderMs;
    // Frames that showed the newest message again while the reader was scrolling away from it.
    int snapsToNewest = 0;
    // The most message items the list held after any frame: a virtualised list holds about a
    // screenful.
    int mostItems = 0;
    bool reachedOldest = false;
    bool reachedNewest = false;
};

// Scrolls the open pane's list end to end as a reader does on a touchpad: flicks of a couple
// dozen wheel events with pixel deltas, one event per frame, each waiting for its frame.
ScrollRun scrollEndToEnd(ChatPaneHost& pane);
