#pragma once

#include <QCoro/QCoroTask>

class Packages;
class Devices;

// The locator of the process-wide data singletons.
class DataSource {
public:
    static Packages& package();
    static Devices& device();

    // Loads package and device information and opens the local store, all at once.
    static QCoro::Task<> init();
};
