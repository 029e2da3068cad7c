#pragma once

#include "component_data/model/endpoint/text_edit_controller.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The invitation-code page after a registration: the friend's code in six cells, taken from the
// clipboard when it holds one. A code from the clipboard is only filled in; it goes to the service
// when the user confirms it, so a code copied for something else is never sent by itself.
class InviteCodeBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(TextEditController* codeController READ codeController CONSTANT)
    Q_PROPERTY(bool pasted READ pasted NOTIFY pastedChanged)

public:
    static constexpr const char* label = "邀请码 BLoC";
    static constexpr int codeLength = 6;

    // Fills again whenever the application comes back to the foreground, while it exists.
    explicit InviteCodeBLoC(QObject* parent = nullptr);

    // Whether `text` is exactly one invitation code: six letters or digits.
    static bool isInviteCode(const QString& text);

    // Puts the clipboard's text into the cells when it is one invitation code (in upper case, the
    // surrounding blanks dropped) that was not filled in before; gives whether it did.
    QCoro::Task<bool> performFillInviteCode();
    // Sends the cells' code as the user's inviter.
    QCoro::Task<> performSetInviteCode();

    TextEditController* codeController() { return &m_code; }
    // The cells hold the code the clipboard gave, not yet confirmed or changed by the user.
    bool pasted() const;

    // Without the overlay; nothing is shown when the clipboard holds no code.
    Q_INVOKABLE void fillInviteCode();
    // Under the loading overlay; `submitted` on success, failures to the error handler.
    Q_INVOKABLE void submit();

signals:
    void pastedChanged();
    void submitted();

private:
    TextEditController m_code;
    QString m_pastedCode;
};
