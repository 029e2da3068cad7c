#pragma once

#include <array>

// The text sizes a person steps through with the larger / smaller keys, as factors of the
// program's type scale; 1 is the program's own size.
namespace TextScale {

inline constexpr std::array<double, 9> steps{0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5};

// Whether `factor` is one of the steps (a stored value anything else is not to be trusted).
bool isStep(double factor);
// The step `direction` places from the step nearest `current`, kept within the steps; a
// direction of 0 returns to 1.
double stepped(double current, int direction);

} // namespace TextScale
