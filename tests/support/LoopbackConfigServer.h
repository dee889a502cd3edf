// A real HTTP server on 127.0.0.1 for remote-configuration tests, on its own thread.
#pragma once
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace Testing {

// Serves GET /config with a body and status the test chooses; can hold requests until released.
class LoopbackConfigServer {
public:
    LoopbackConfigServer() {
        mServer.Get("/config", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mMutex);
            query = req.params;
            ++requests;
            if (hang) mReleased.wait(lock, [&] { return mRelease; });
            res.status = status;
            res.set_content(body, "application/json");
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running())
            std::this_thread::yield(); // stop() only works once it listens
    }
    ~LoopbackConfigServer() { Stop(); }
    void Stop() {
        {
            std::lock_guard lock(mMutex);
            mRelease = true;
        }
        mReleased.notify_all();
        mServer.stop();
        if (mThread.joinable()) mThread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/config"; }

    std::string body = "{}";
    int status = 200;
    bool hang = false;
    int requests = 0;
    httplib::Params query;

private:
    httplib::Server mServer;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mRelease = false;
    int mPort = 0;
};

} // namespace Testing
