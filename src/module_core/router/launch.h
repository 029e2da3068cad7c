#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The launch operations of screens that others open: each shows its route on the global
// navigator and gives a Promise of the route's result (undefined when the route closes without
// one, when no frame is there yet, or when its check failed; a failed check goes to the common
// error handler).
class Launch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString termsOfServiceUrl READ termsOfServiceUrl CONSTANT)
    Q_PROPERTY(QString privacyPolicyUrl READ privacyPolicyUrl CONSTANT)

public:
    static Launch* instance();
    static Launch* create(QQmlEngine*, QJSEngine*);

    // The checks, failing with the text to show.
    static void checkPhoneLogin();
    static void checkCaptchaPhone(const QString& phone);

    Q_INVOKABLE QJSValue webScreen(const QString& title, const QString& url);
    // The in-app pages of the user agreement and the privacy policy.
    Q_INVOKABLE QJSValue termsOfService();
    Q_INVOKABLE QJSValue privacyPolicy();
    Q_INVOKABLE QJSValue loginDest();
    // Needs the accepted agreement.
    Q_INVOKABLE QJSValue phoneLoginScreen();
    // Needs a number of exactly 11 characters; the route's result is the code entered.
    Q_INVOKABLE QJSValue captchaScreen(const QString& phone);

    static QString termsOfServiceUrl();
    static QString privacyPolicyUrl();

private:
    Launch() = default;
};
