#pragma once

#include <nlohmann/json.hpp>

// A box value is JSON that keeps key order and tells integers from decimal numbers.
using BoxValue = nlohmann::ordered_json;
