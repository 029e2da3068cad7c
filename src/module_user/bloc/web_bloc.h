#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The in-app web page: its title and address, handed over by the route.
class WebBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QUrl url READ url CONSTANT)

public:
    static constexpr const char* label = "网页 BLoC";

    WebBLoC(QString title, QUrl url, QObject* parent = nullptr)
        : QObject(parent)
        , m_title(std::move(title))
        , m_url(std::move(url)) {}

    QString title() const { return m_title; }
    QUrl url() const { return m_url; }

private:
    QString m_title;
    QUrl m_url;
};
