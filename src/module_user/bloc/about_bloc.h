#pragma once

#include "framework/observable/observable.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The about page's description: the built-in text until the service's arrives. A failed or
// empty fetch keeps what is shown.
class AboutBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ObservableBase* content READ contentValue CONSTANT)
    // The description as rich text for a Text item (see restrictedHtml).
    Q_PROPERTY(QString richText READ richText NOTIFY richTextChanged)

public:
    static constexpr const char* label = "关于我们 BLoC";
    // The description that ships with the program (HTML).
    static const QString builtInText;

    explicit AboutBLoC(QObject* parent = nullptr);

    Observable<QString>& content() { return m_content; }
    QString richText() const;

    // Fetches the service's text; never fails.
    QCoro::Task<> performFetch();
    Q_INVOKABLE void fetch();

signals:
    void richTextChanged();

private:
    ObservableBase* contentValue() { return &m_content; }
    Observable<QString> m_content;
};
