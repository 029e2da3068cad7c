/*
 * Asks for a rating in the way the platform flag selects, through the installed ReviewPlatform. A
 * missing prompt on iOS and other platforms end in a log line, while Android throws a TextFailure
 * when no store opens. requestReview() starts the same coroutine for QML without waiting for it.
 */
#include "in_app_review.h"

#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/local/flags.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/logger.h"

#include <QJSEngine>

InAppReview* InAppReview::instance() {
    static InAppReview* review = new InAppReview(); // lives for the whole run
    return review;
}

InAppReview* InAppReview::create(QQmlEngine*, QJSEngine*) {
    // Otherwise the QML engine would own the singleton and delete it with itself, while C++ still
    // holds the pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QCoro::Task<> InAppReview::performRequestReview() {
    switch (Flags::platform()) {
    case Flags::Platform::IOS:
        if (m_platform && m_platform->ratingPromptAvailable())
            co_await m_platform->showRatingPrompt();
        else
            L::w(QStringLiteral("不支持评分的平台"));
        co_return;
    case Flags::Platform::Android: {
        const QUrl store(QStringLiteral("market://details?id=") + AppSettings::applicationId());
        // No installed platform and a link that nothing takes both end in the failure below.
        if (m_platform && m_platform->openStoreLink(store))
            co_return;
        L::w(noStore);
        throw TextFailure(noStore);
    }
    default:
        L::i(QStringLiteral("此平台没有应用内评价"));
        co_return;
    }
}

void InAppReview::requestReview() {
    // The object is passed as a parameter because a coroutine keeps its parameters but not a
    // lambda's captures, which would dangle once this temporary lambda is gone.
    spawn([](InAppReview* self) -> QCoro::Task<> {
        co_await runQuietAction(self->performRequestReview());
    }(this));
}
