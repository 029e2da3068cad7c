/*
 * Shares one process-wide set of placeholder addresses between C++ and QML.
 */
#include "state_defaults.h"

#include <QJSEngine>

StateDefaults* StateDefaults::instance() {
    static StateDefaults* defaults = new StateDefaults; // lives for the whole process
    return defaults;
}

StateDefaults* StateDefaults::create(QQmlEngine*, QJSEngine*) {
    // Under QML ownership the engine could delete the static object and leave instance() dangling.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void StateDefaults::install(QUrl empty, QUrl error, QUrl loading) {
    emptyPlaceholder = std::move(empty);
    errorPlaceholder = std::move(error);
    loadingPlaceholder = std::move(loading);
    emit changed();
}
