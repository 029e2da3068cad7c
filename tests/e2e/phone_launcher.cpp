#include "app/startup.h"
#include "component_data/data_source/local/flags.h"

// The program, behaving as on an Android phone from its first step.
int main(int argc, char** argv) {
    Flags::overrideForTest(Flags::Platform::Android);
    return runMirelo(argc, argv);
}
