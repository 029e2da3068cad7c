#pragma once

#include <QGuiApplication>

// The application object of the guarded zone: an exception escaping an event handler or a slot
// is logged at error level with its stack instead of ending the process.
class GuardedApplication : public QGuiApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
