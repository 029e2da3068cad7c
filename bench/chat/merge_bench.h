#pragma once

class ChatService;

// Main-thread CPU per streamed answer record merged into a chat of 10 and of 10,000 messages,
// driven through a scripted loopback service as a real answer is. Prints the figures and
// returns false when the larger chat costs more than twice as much per record.
bool benchMerge(ChatService& service, int runs);
