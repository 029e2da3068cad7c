/*
 * Supplies the type-independent part of an observable: the error text, derived on request from the
 * stored exception, and warnings prefixed with the label.
 */
#include "observable_base.h"

#include "framework/error_handler.h"
#include "framework/logger.h"

ObservableBase::ObservableBase(QString label, QObject* parent)
    : QObject(parent)
    , m_label(std::move(label)) {}

QString ObservableBase::errorMessage() const {
    return m_error ? errorPlaceholderMessage(m_error) : QString();
}

void ObservableBase::warnRefused(const char* why) const {
    L::w(QStringLiteral("[%1] %2").arg(m_label, QString::fromUtf8(why)));
}
