#include "data_source.h"

#include "framework/persist/value_store.h"
#include "local/devices.h"
#include "local/packages.h"
#include "local/prefs/prefs.h"
#include "remote/api.h"

Packages& DataSource::package() {
    return Packages::instance();
}

Devices& DataSource::device() {
    return Devices::instance();
}

Prefs& DataSource::prefs() {
    return Prefs::instance();
}

Api& DataSource::remote() {
    return Api::instance();
}

QCoro::Task<> DataSource::init() {
    // Tasks start eagerly, so these run interleaved; then wait for each.
    QCoro::Task<> packages = Packages::instance().init();
    QCoro::Task<> prefs = Prefs::instance().init();
    QCoro::Task<> devices = Devices::instance().init();
    // Each is waited for even when one fails; then the first failure is passed on.
    std::exception_ptr failure;
    for (QCoro::Task<>* task : {&packages, &prefs, &devices}) {
        try {
            co_await std::move(*task);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<bool> DataSource::logout(bool clearData) {
    // Named before co_await: GCC 12 mishandles a temporary task inside a co_await expression.
    QCoro::Task<bool> forgetting = Prefs::instance().logout();
    const bool removed = co_await std::move(forgetting);
    if (!clearData)
        co_return removed;
    co_await Prefs::instance().clearSession();
    if (ValueStore* values = ValueStore::current())
        values->clear();
    co_return removed;
}
