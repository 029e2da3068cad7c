/*
 * Keeps the set of live frames and ties the global holders to it: the first frame in runs init(),
 * the last one out runs dispose().
 */
#include "app_bloc.h"

#include "component_vendor/vendor_services.h"
#include "framework/actions.h"
#include "framework/logger.h"
#include "module_core/account/user_bloc.h"
#include "module_core/bloc/global/home_hub_bloc.h"
#include "module_core/bloc/global/remote_config_bloc.h"

#include <QJSEngine>

AppBLoC* AppBLoC::instance() {
    static AppBLoC* app = new AppBLoC(); // lives for the whole run
    return app;
}

AppBLoC* AppBLoC::create(QQmlEngine*, QJSEngine*) {
    // A singleton handed over by a factory would otherwise belong to the QML engine, which could
    // delete the static object.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QCoro::Task<> AppBLoC::init() {
    co_await UserBLoC::instance()->init();
    co_await HomeHubBLoC::instance()->init();
    co_await RemoteConfigBLoC::instance()->init();
    // Set only after all three awaits complete; an exception from one of them leaves it false.
    m_started = true;
    emit startedChanged();
}

void AppBLoC::dispose() {
    UserBLoC::instance()->dispose();
    HomeHubBLoC::instance()->dispose();
    RemoteConfigBLoC::instance()->dispose();
    disposeSpeechInput();
    if (m_started) {
        m_started = false;
        emit startedChanged();
    }
}

void AppBLoC::start(QObject* frame) {
    // Read before the insert, after which the set is not empty.
    const bool first = m_frames.isEmpty();
    m_frames.insert(frame);
    if (first)
        spawn(init());
}

void AppBLoC::stop(QObject* frame) {
    // A frame dropped before it was complete never started: its going changes nothing.
    if (!m_frames.remove(frame) || !m_frames.isEmpty())
        return;
    dispose();
}
