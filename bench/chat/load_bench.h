#pragma once

// Time and heap of reading back a stored 10,000-message list into a chat, against parsing the
// same stored JSON with nlohmann alone.
void benchLoad(int runs);
