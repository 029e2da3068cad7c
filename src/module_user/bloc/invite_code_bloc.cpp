/*
 * Fills an invitation code from the clipboard and sends it when the user submits. Filling runs on
 * request and at each return to the foreground, and remembers the last code it took. That memory
 * decides whether to fill again and whether the cells still count as pasted.
 */
#include "invite_code_bloc.h"

#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "module_core/platform/clipboard_text.h"
#include "module_core/platform/foreground_notice.h"
#include "user_actions.h"

#include <QPointer>
#include <QRegularExpression>

InviteCodeBLoC::InviteCodeBLoC(QObject* parent)
    : QObject(parent) {
    connect(&m_code, &TextEditController::textChanged, this, &InviteCodeBLoC::pastedChanged);
    connect(ForegroundNotice::instance(), &ForegroundNotice::cameToForeground, this,
            &InviteCodeBLoC::fillInviteCode);
}

bool InviteCodeBLoC::isInviteCode(const QString& text) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{%1}$").arg(codeLength));
    return code.match(text).hasMatch();
}

QCoro::Task<bool> InviteCodeBLoC::performFillInviteCode() {
    const QString text = clipboardText().trimmed();
    // A code filled before stays out, so coming back to the page never undoes the user's edits.
    if (!isInviteCode(text) || text.toUpper() == m_pastedCode)
        co_return false;
    // Set before the text, because the text's change signal makes views read pasted(), which
    // compares the two.
    m_pastedCode = text.toUpper();
    m_code.setText(m_pastedCode);
    emit pastedChanged();
    co_return true;
}

QCoro::Task<> InviteCodeBLoC::performSetInviteCode() {
    co_await Api::instance().postUserSetInviter(m_code.text());
}

bool InviteCodeBLoC::pasted() const {
    // Without the first test, empty cells would count as pasted before any code was taken.
    return !m_pastedCode.isEmpty() && m_code.text() == m_pastedCode;
}

void InviteCodeBLoC::fillInviteCode() {
    // The pointer is a parameter rather than a capture: the coroutine frame keeps parameters,
    // while the lambda object is gone once this statement ends.
    spawn([](QPointer<InviteCodeBLoC> self) -> QCoro::Task<> {
        if (self)
            co_await self->performFillInviteCode();
    }(this));
}

void InviteCodeBLoC::submit() {
    QPointer<InviteCodeBLoC> self = this;
    spawn([](QPointer<InviteCodeBLoC> self, QCoro::Task<> action) -> QCoro::Task<> {
        // Success is announced only if the page still exists when the reply arrives.
        if (co_await runAction(std::move(action)) && self)
            emit self->submitted();
    }(self, performSetInviteCode()));
}
