#pragma once

#include "component_data/model/endpoint/text_edit_controller.h"
#include "framework/observable/observable.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The code-request members of the login and code pages: the phone and code fields, and the
// number of codes the service accepted, which the code button counts down from.
class CaptchaBLoCMixin : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ObservableBase* fetchCount READ fetchCountValue CONSTANT)
    Q_PROPERTY(TextEditController* phoneController READ phoneController CONSTANT)
    Q_PROPERTY(TextEditController* codeController READ codeController CONSTANT)

public:
    // The phone field starts with the logged-in user's number, when there is one.
    explicit CaptchaBLoCMixin(QObject* parent = nullptr);

    // Sends a code to the phone number; the code in the reply is never shown, logged or kept.
    QCoro::Task<> performFetchCaptcha();

    Observable<int>& fetchCount() { return m_fetchCount; }
    TextEditController* phoneController() { return &m_phone; }
    TextEditController* codeController() { return &m_code; }

    // Under the loading overlay; a failure goes to the error handler.
    Q_INVOKABLE void fetchCaptcha();
    // The same without the overlay.
    Q_INVOKABLE void fetchCaptchaQuietly();

private:
    ObservableBase* fetchCountValue() { return &m_fetchCount; }

    Observable<int> m_fetchCount;
    TextEditController m_phone;
    TextEditController m_code;
};
