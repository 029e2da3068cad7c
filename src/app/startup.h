#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

QCoro::Task<> initComponentData();
QCoro::Task<> initComponentUI();
QCoro::Task<> initModuleCore();
QCoro::Task<> disposeComponentVender();
QCoro::Task<> disposeModuleCore();

// The program's start order after the toolkit, the logger and the persisted-values box are up:
// pre-run (data, interface kit, core), the root view, post-run (speech services).
class Startup {
public:
    Startup();
    ~Startup();

    QCoro::Task<> run();

    QQmlApplicationEngine& engine() { return *m_engine; }
    // The root window, once the app step has built it.
    QQuickWindow* window() const;

private:
    void buildRootView();
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // The root view's types, loading on the engine's loader thread while the pre-run step waits.
    std::unique_ptr<QQmlComponent> m_rootTypes;
};

// Opens the persisted-values box (start step 4).
void openPersistedValues();

// The window system saves the session: everything waiting is written to stable storage now.
void saveEverythingNow();
// The event loop has ended: answers in progress end as interrupted, waiting values are written.
void settleBeforeQuit();

// Tells the user, once, about boxes that could not be read and were set aside for fresh ones.
void tellSetAsideBoxes();

// The program's entry: runs the start order and the event loop.
int runMirelo(int argc, char** argv);
