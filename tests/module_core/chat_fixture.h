#pragma once

#include "../component_data/remote/scripted_server.h"
#include "await_task.h"
#include "component_constant/resource/app_settings.h"
#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/app_paths.h"
#include "component_data/data_source/local/local_boxes.h"
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/clock.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A data directory with opened boxes and a scripted chat service: each answer streams the
// scripted lines, then (when told to) keeps the connection open until the test lets it go.
class ChatService {
public:
    ChatService() {
        AppPaths::overrideDataDirectoryForTest(m_data.path());
        LocalBoxes::openPersistedValues();
        awaitTask(DataSource::init());
        m_server.routes().Post(
            "/api/chat/send", [this](const httplib::Request& req, httplib::Response& res) {
                m_server.remember(req);
                std::vector<std::string> lines;
                bool hang = false;
                Ending ending = Ending::whole;
                {
                    std::lock_guard lock(m_mutex);
                    lines = m_lines;
                    hang = m_hang;
                    ending = m_ending;
                }
                if (ending != Ending::whole) {
                    cutAfter(res, lines, ending);
                    return;
                }
                res.set_chunked_content_provider(
                    "text/event-stream", [this, lines, hang](size_t, httplib::DataSink& sink) {
                        for (const std::string& line : lines)
                            sink.write(line.data(), line.size());
                        for (int i = 0; hang && !m_release && i < 1000; ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        sink.done();
                        return true;
                    });
            });
        m_server.routes().Post(
            "/api/public/upload-image", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(R"({"data":{"url":"http://img/new.png"}})", "application/json");
            });
        m_server.start();
        AppSettings::overrideForTest(QStringLiteral("ServiceBaseUrl"), m_server.baseUrl());
    }
    ~ChatService() { m_release = true; }

    // How an answer's body ends: whole, or cut right after its last line, either as a chunked
    // body without its closing chunk or as a body shorter than its Content-Length.
    enum class Ending { whole, cutChunked, shortOfLength };

    // Each line is one JSON envelope; `hang` keeps the answer open after them.
    void script(std::vector<std::string> lines, bool hang = false, Ending ending = Ending::whole) {
        std::lock_guard lock(m_mutex);
        m_lines = std::move(lines);
        for (std::string& line : m_lines)
            line += "\n";
        m_hang = hang;
        m_ending = ending;
        m_release = false;
    }
    void release() { m_release = true; }
    QString baseUrl() const { return m_server.baseUrl(); }
    Json lastBody() { return Json::parse(m_server.lastRequest().body); }

private:
    static void cutAfter(httplib::Response& res, const std::vector<std::string>& lines,
                         Ending ending) {
        std::string body;
        for (const std::string& line : lines)
            body += line;
        auto write = [body](size_t offset, httplib::DataSink& sink) {
            if (offset < body.size())
                sink.write(body.data() + offset, body.size() - offset);
            return offset < body.size(); // false once all is sent: the connection is dropped
        };
        if (ending == Ending::cutChunked)
            res.set_chunked_content_provider(
                "text/event-stream",
                [write](size_t offset, httplib::DataSink& sink) { return write(offset, sink); });
        else
            res.set_content_provider(body.size() + 64, "text/event-stream",
                                     [write](size_t offset, size_t, httplib::DataSink& sink) {
                                         return write(offset, sink);
                                     });
    }

    QTemporaryDir m_data;
    ScriptedServer m_server;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    bool m_hang = false;
    Ending m_ending = Ending::whole;
    std::atomic<bool> m_release{false};
};

// A streamed answer line; `finished` adds a finish reason.
inline std::string answerLine(const char* id, const char* text, bool finished = false) {
    Json data = Json::object();
    if (id)
        data["id"] = id;
    data["text"] = text;
    data["role"] = "assistant";
    if (finished)
        data["detail"] = {{"choices", Json::array({{{"finish_reason", "stop"}}})}};
    return Json{{"data", data}}.dump();
}

inline MessageResultDO storedMessage(const QString& id, const QString& text, int minutesAgo) {
    MessageResultDO m;
    m.id = id;
    m.text = text;
    GptDetailDO detail;
    detail.created = Clock::nowMs() - qint64(minutesAgo) * 60 * 1000;
    GptChoicesDO done;
    done.finishReason = QStringLiteral("stop");
    detail.choices = QList<GptChoicesDO>{done};
    m.detail = detail;
    return m;
}

// The texts a chat shows, newest first, as its views show them (an unfinished answer with its
// cursor).
inline QStringList shownTexts(ChatBLoC* chat) {
    QStringList texts;
    for (const MessageResultDO& m : *chat->messageList().value())
        texts << m.displayText();
    return texts;
}
