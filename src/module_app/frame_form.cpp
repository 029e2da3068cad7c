#include "frame_form.h"

#include <cmath>

bool FrameForm::isDesktop(double width, double height) {
    const double ratio = width / height; // 0/0 is NaN: a space not laid out yet
    return std::isnan(ratio) || ratio >= 1.0;
}
