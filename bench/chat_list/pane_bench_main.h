#pragma once

// Runs `benchmark(runs)` as the program would show a chat pane: offscreen with the software
// renderer unless told otherwise, the program's style, fonts and resting cursors, and only
// critical messages on the console (the chat logs as it opens and closes; the figures are about
// the view). `runs` is the first argument, or `defaultRuns`.
int runPaneBenchmark(int argc, char** argv, int defaultRuns, int (*benchmark)(int runs));
