/*
 * Passes messages from QML on to the process logger, each method to its namesake level.
 */
#include "ui_log.h"

#include "framework/logger.h"

UiLog::UiLog(QObject* parent)
    : QObject(parent) {}

void UiLog::d(const QString& message) const {
    L::d(message);
}

void UiLog::w(const QString& message) const {
    L::w(message);
}

void UiLog::i(const QString& message) const {
    L::i(message);
}
