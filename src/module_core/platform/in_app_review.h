#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What a phone platform offers for ratings: iOS its rating prompt, Android the store's page.
// Nothing is installed on desktops.
class ReviewPlatform {
public:
    virtual ~ReviewPlatform() = default;
    virtual bool ratingPromptAvailable() { return false; }
    virtual QCoro::Task<> showRatingPrompt() { co_return; }
    // Opens `link` when some installed application takes it; returns whether one did.
    virtual bool openStoreLink(const QUrl& link) {
        Q_UNUSED(link);
        return false;
    }
};

// Asks the user to rate the program: the rating prompt on iOS, the store's page on Android;
// elsewhere there is no store to ask, so the request is only logged.
class InAppReview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString noStore = QStringLiteral("未检测到匹配的应用市场");

    static InAppReview* instance();
    static InAppReview* create(QQmlEngine*, QJSEngine*);

    // The platform's rating services (the caller keeps ownership); nullptr: none.
    void installPlatform(ReviewPlatform* platform) { m_platform = platform; }

    // Fails only on Android without a store application.
    QCoro::Task<> performRequestReview();
    // For views: a failure goes to the error handler.
    Q_INVOKABLE void requestReview();

private:
    InAppReview() = default;
    ReviewPlatform* m_platform = nullptr;
};
