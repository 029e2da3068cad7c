#pragma once

// Interface-thread time of keeping an answer in the store while it streams into a long chat:
// the small entry of the exchange in flight, against writing the chat's whole message list for
// each streamed line (the baseline), on the program's real box store. Prints the figures and
// returns false when one write of the entry takes a frame's 16 ms or more.
bool benchStreamWrites(int runs);
