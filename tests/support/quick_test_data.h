#pragma once

#include "await_task.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>

// What the Qt Quick test runners over the local store share: the Basic style, a data directory
// of their own with the store opened, and the program's QML modules on the import path.
class QuickTestData {
public:
    void open() {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
    }
    static void addImports(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    QTemporaryDir m_data;
};
