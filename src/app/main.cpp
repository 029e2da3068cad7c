/*
 * Passes the process arguments to runMirelo and returns its exit code.
 */
#include "startup.h"

int main(int argc, char** argv) {
    return runMirelo(argc, argv);
}
