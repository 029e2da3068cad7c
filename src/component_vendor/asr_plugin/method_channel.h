#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// The native end of a named channel: a plug-in that answers the program's calls and may call
// the program back. Phones bring their own; on other machines one is installed by hand.
class MethodChannelNative {
public:
    using ProgramCall = std::function<void(const QString& method, const QVariantMap& arguments)>;

    virtual ~MethodChannelNative() = default;
    // Answers one call. An invalid QVariant is "no result"; a native error is thrown.
    virtual QCoro::Task<QVariant> handle(QString method, QVariantMap arguments) = 0;
    // Set by the channel when the native side is installed: how the native side calls the
    // program. The call reaches the program on a later turn of the event loop.
    void setProgram(ProgramCall program) { m_program = std::move(program); }

protected:
    void callProgram(const QString& method, const QVariantMap& arguments) const {
        if (m_program)
            m_program(method, arguments);
    }

private:
    ProgramCall m_program;
};

// One named channel between the program and its native side. Calls to a channel without a
// native side fail with a PlatformFailure coded "MissingPluginException".
class MethodChannel {
public:
    using CallHandler = std::function<void(const QString& method, const QVariantMap& arguments)>;

    explicit MethodChannel(QString name);

    const QString& name() const { return m_name; }
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments = {}) const;
    // Receives the native side's calls on this channel (one handler per channel name).
    void setMethodCallHandler(CallHandler handler) const;

    // Installs the native side of channel `name` (nullptr removes it); the caller keeps
    // ownership.
    static void installNative(const QString& name, MethodChannelNative* native);

private:
    QString m_name;
};
