/*
 * Hosts Qt Quick tests: applicationAvailable fixes the style before any QML loads, then
 * qmlEngineAvailable prepares each engine's imports and context.
 */
#include "picker_files.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Mirelo_FrameworkPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_ConstantPlugin)
Q_IMPORT_QML_PLUGIN(Mirelo_UIPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { QQuickStyle::setStyle(QStringLiteral("Basic")); }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("pickerFiles"), &m_files);
    }

private:
    // Owned here, since a context property does not take ownership of its object.
    PickerFiles m_files;
};

QUICK_TEST_MAIN_WITH_SETUP(ui_kit, Setup)

#include "tst_ui_kit_qml.moc"
