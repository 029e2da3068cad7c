#pragma once

#include "framework/failure.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The program's side of the speech recogniser plug-in on the channel "asr_plugin".

enum class ASRDataType { SLICE, SEGMENT, SUCCESS };
QString asrDataTypeName(ASRDataType type);

// One recognition event: a partial text of the current sentence (SLICE), a completed sentence
// (SEGMENT), or the end of the recognition (SUCCESS, without text).
struct ASRData {
    ASRDataType type = ASRDataType::SLICE;
    std::optional<QString> text;
};

// The native recogniser reported a failure. Its details (code, response) stay out: they may
// carry what was said.
class ASRError : public Failure {
public:
    ASRError()
        : Failure(QStringLiteral("ASRError")) {}
};

class ASRController;

// The settings the native recogniser is created with. The credentials are either the
// account's keys or temporary ones (a temporary secret pair with its `token`).
struct ASRControllerConfig {
    qint64 appID = 0;
    qint64 projectID = 0;
    QString secretID;
    QString secretKey;
    QString token;
    QString engine_model_type = QStringLiteral("16k_zh");
    int filter_dirty = 0;
    int filter_modal = 0;
    int filter_punc = 0;
    int convert_num_mode = 1;
    QString hotword_id;
    QString customization_id;
    int vad_silence_time = 0;
    int needvad = 1;
    int word_info = 0;
    int reinforce_hotword = 0;
    bool is_compress = true;
    bool silence_detect = false;
    int silence_detect_duration = 5000;

    // The map sent with "ASRController.new": integers as integers, the flags as booleans.
    QVariantMap toMap() const;
    // Creates the native controller. Fails when the native side raises an error or answers
    // without an id.
    QCoro::Task<std::unique_ptr<ASRController>> build() const;
};

// One native recogniser. Each `recognize` registers a new observer for its events; observer ids
// are never reused, so a late event of an earlier recognition, or of a released controller,
// reaches nobody instead of another recognition.
class ASRController {
public:
    struct Events {
        std::function<void(const ASRData&)> data;
        std::function<void(std::exception_ptr)> error; // the recognition goes on
        std::function<void()> done;                    // after SUCCESS; nothing follows
    };

    explicit ASRController(qint64 id)
        : m_id(id) {}
    ~ASRController();
    ASRController(const ASRController&) = delete;
    ASRController& operator=(const ASRController&) = delete;

    qint64 id() const { return m_id; }
    // -1 until `recognize` registered an observer, and again after `release`.
    int observerId() const { return m_observerId; }

    // Registers `events` in place of this controller's earlier observer, tells the native side,
    // and completes when recording has started.
    QCoro::Task<> recognize(Events events);
    QCoro::Task<> stop();
    // Drops the observer, then releases the native controller.
    QCoro::Task<> release();

private:
    qint64 m_id;
    int m_observerId = -1;
};
