#pragma once

#include "component_data/model/endpoint/text_edit_controller.h"
#include "user_actions.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The phone-number change page: the number typed. The service has no operation to change the
// number yet, so the final step does nothing.
class EditPhoneNumberBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(TextEditController* phoneController READ phoneController CONSTANT)

public:
    static constexpr const char* label = "修改手机号 BLoC";

    explicit EditPhoneNumberBLoC(QObject* parent = nullptr)
        : QObject(parent)
        , m_phoneController(new TextEditController(this)) {}

    TextEditController* phoneController() const { return m_phoneController; }

    QCoro::Task<> performEditPhoneNumber(QString) { co_return; }
    // Under the loading overlay, a failure to the error handler.
    Q_INVOKABLE void editPhoneNumber(const QString& code) {
        spawn(userAction(performEditPhoneNumber(code)));
    }

private:
    TextEditController* m_phoneController;
};
