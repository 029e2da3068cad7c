#include "in_app_review.h"

#include "framework/logger.h"

#include <QJSEngine>

InAppReview* InAppReview::create(QQmlEngine*, QJSEngine*) {
    static InAppReview* review = new InAppReview();
    QJSEngine::setObjectOwnership(review, QJSEngine::CppOwnership);
    return review;
}

bool InAppReview::requestReview() {
    L::i(QStringLiteral("此平台没有应用内评价"));
    return false;
}
