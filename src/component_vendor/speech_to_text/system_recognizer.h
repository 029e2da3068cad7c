#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

// The operating system's speech recogniser, as the program uses it. Apple phones bring one;
// elsewhere the stand-in below reports it unavailable.
class SystemRecognizer {
public:
    struct Options {
        bool androidIntentLookup = true;
        bool bluetoothOnAndroid = false;
        bool bluetoothOnIos = false;
    };

    virtual ~SystemRecognizer() = default;
    // Prepares the recogniser; false when it cannot be used (refused, or not offered).
    virtual QCoro::Task<bool> initialize(Options options) = 0;
    // Listens for at most `listenFor`, reporting the whole text so far with every result.
    virtual void listen(const QString& localeId, bool partialResults,
                        std::chrono::seconds listenFor,
                        std::function<void(const QString& words)> onResult) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> cancel() = 0;
    virtual bool isListening() const = 0;
};

// The recogniser of a machine that has none.
class NoSystemRecognizer : public SystemRecognizer {
public:
    QCoro::Task<bool> initialize(Options) override { co_return false; }
    void listen(const QString&, bool, std::chrono::seconds,
                std::function<void(const QString&)>) override {}
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> cancel() override { co_return; }
    bool isListening() const override { return false; }
};
