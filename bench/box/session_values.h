#pragma once

#include "component_data/box/box_value.h"

// A stored chat session of typical size (about 1 KB as JSON): title, times, the assistant with
// its instruction text, the last question and answer.
BoxValue sessionValue(int id);
