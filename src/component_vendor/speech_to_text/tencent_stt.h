#pragma once

#include "component_vendor/asr_plugin/asr_controller.h"
#include "speech_to_text.h"

#include <QStringList>
#include <functional>
#include <memory>

// Credentials of the cloud recogniser: the account's keys, or temporary ones with their token.
struct SpeechCredentials {
    qint64 appId = 0;
    QString secretId;
    QString secretKey;
    QString token;
};

// The cloud recogniser over the native plug-in "asr_plugin". One controller serves every
// session; completed sentences are kept and each partial text is shown after them.
class TencentSTT : public SpeechToText {
public:
    struct Platform {
        // Asks for the microphone; true when granted. Desktops grant without asking.
        std::function<QCoro::Task<bool>()> requestMicrophone;
        // The credentials the controller is created with. By default the build settings
        // (given only on the build machine); a deployment may hand out temporary ones instead.
        std::function<QCoro::Task<SpeechCredentials>()> credentials;
    };

    explicit TencentSTT(Platform platform = {});
    ~TencentSTT() override;

    QCoro::Task<> init() override;
    RecognizeStream& listen() override;
    QCoro::Task<RecognizeData> stop() override;
    QCoro::Task<> cancel() override;
    void dispose() override;

    bool hasController() const { return m_controller != nullptr; }

private:
    QCoro::Task<> recognize(int session);
    void onRecognized(const ASRData& data);

    Platform m_platform;
    std::unique_ptr<ASRController> m_controller;
    bool m_initialising = false;
    QStringList m_sentences;
};
