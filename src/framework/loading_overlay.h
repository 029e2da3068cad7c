#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The modal loading layer shown while a user's action waits for the service. Nested actions
// share one layer: it hides when the last of them ends.
class LoadingOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    static constexpr int tickMs = 500;
    static inline const QString defaultText = QStringLiteral("加载中...");

    static LoadingOverlay* instance();
    static LoadingOverlay* create(QQmlEngine*, QJSEngine*);

    void show(const QString& text = defaultText);
    void hide();

    bool visible() const { return m_users > 0; }
    // The caller's text followed by 0 to 4 dots, one more every tick.
    QString text() const;
    int dots() const { return m_counter % 5; }

signals:
    void visibleChanged();
    void textChanged();

private:
    LoadingOverlay();
    int m_users = 0;
    int m_counter = 0;
    QString m_text = defaultText;
    QTimer m_ticker;
};
