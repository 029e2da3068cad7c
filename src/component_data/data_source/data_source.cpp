#include "data_source.h"

#include "local/devices.h"
#include "local/packages.h"

Packages& DataSource::package() {
    return Packages::instance();
}

Devices& DataSource::device() {
    return Devices::instance();
}

QCoro::Task<> DataSource::init() {
    // Tasks start eagerly, so these run interleaved; then wait for each.
    QCoro::Task<> packages = Packages::instance().init();
    QCoro::Task<> devices = Devices::instance().init();
    co_await std::move(packages);
    co_await std::move(devices);
}
