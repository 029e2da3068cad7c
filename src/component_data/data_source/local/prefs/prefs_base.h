#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class Box;
class BoxWrite;

// The base layer of the local store: the box "common" with the session id counter and the
// ignored-upgrade markers. Each later layer adds one box and opens it after the earlier ones.
class PrefsBase {
public:
    virtual ~PrefsBase() = default;

    // Opens the box store in the data directory, then "common".
    virtual QCoro::Task<> init();

    // The next session id: 0 on a fresh store, then one more each time, never reused.
    qint64 genId();
    QCoro::Task<> ignoreUpgrade(QString version);
    // True for an absent version; otherwise whether that exact version text was ignored.
    bool isIgnoreUpgrade(const std::optional<QString>& version) const;

protected:
    // Completes when the operating system has the write; throws its failure.
    static QCoro::Task<> accepted(BoxWrite write);
    // An open box of this layer; fails when init() has not opened it.
    static Box& opened(Box* box, const char* name);
    Box& common() const { return opened(m_common, "common"); }

private:
    Box* m_common = nullptr;
};
