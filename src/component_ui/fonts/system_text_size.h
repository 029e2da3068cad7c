#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// How much larger than usual the system writes its text: the system font against the usual
// desktop size of 10 pt, never below 1 (the program's own type scale is the smallest it shows)
// and at most 3. A font given in pixels counts at 96 dots per inch.
qreal systemTextScale(const QFont& systemFont);

// The system's text scale for QML, following changes of the system font while the program runs.
class SystemTextSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)

public:
    static SystemTextSize* create(QQmlEngine*, QJSEngine*);

    qreal scale() const { return m_scale; }

signals:
    void scaleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SystemTextSize();
    qreal m_scale = 1;
};
