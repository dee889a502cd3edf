// A real HTTP server on 127.0.0.1 for remote-configuration tests, on its own thread.
#pragma once
#include <chrono>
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
            ++mArrived;
            mArrival.notify_all();
            if (hang) mReleased.wait(lock, [&] { return mRelease; });
            if (holdSeconds > 0 &&
                !mReleased.wait_for(lock, std::chrono::seconds(holdSeconds), [&] { return mRelease; }))
                gaveUp = true;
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
    /// Blocks until this many requests have reached the handler.
    void WaitForRequests(int count) {
        std::unique_lock lock(mMutex);
        mArrival.wait(lock, [&] { return mArrived >= count; });
    }
    /// True once a held request was answered because nobody released it in time.
    bool heldToTheEnd() {
        std::lock_guard lock(mMutex);
        return gaveUp;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/config"; }

    std::string body = "{}";
    int status = 200;
    bool hang = false;
    /// Holds each request this long unless released first (then gives up and answers).
    int holdSeconds = 0;
    int requests = 0;
    httplib::Params query;

private:
    httplib::Server mServer;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mReleased;
    std::condition_variable mArrival;
    bool mRelease = false;
    bool gaveUp = false;
    int mArrived = 0;
    int mPort = 0;
};

} // namespace Testing
