#pragma once

#include <httplib.h>

#include <QString>
#include <mutex>
#include <thread>

// A real HTTP server on a free loopback port, run on its own thread, whose routes each test
// scripts. It records the last request it saw.
class ScriptedServer {
public:
    ScriptedServer() { m_port = m_server.bind_to_any_port("127.0.0.1"); }
    ~ScriptedServer() { stop(); }

    httplib::Server& routes() { return m_server; }
    void start() {
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void stop() {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port); }
    // Handlers call this first, so a test reads the request as soon as the client has its answer.
    void remember(const httplib::Request& request) {
        std::lock_guard lock(m_mutex);
        m_last = request;
    }
    httplib::Request lastRequest() {
        std::lock_guard lock(m_mutex);
        return m_last;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    httplib::Request m_last;
};
