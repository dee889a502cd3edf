// An initialisation task for tests that finishes once the test lets it, noting its start and end.
#pragma once
#include "core/InitTaskAbstract.h"
#include <string>
#include <vector>

namespace Testing {

/// Where gated tasks note "name started" and "name finished"; may be null.
inline std::vector<std::string>* sLog = nullptr;

class GatedTask : public Corvane::Core::Init::InitTaskAbstract {
public:
    explicit GatedTask(std::string name) : mName(std::move(name)) {}
    bool finished = false;
    Engine::Task<bool> Execute() override {
        Note(" started");
        while (!finished)
            co_await Engine::WaitForNextFrame{};
        Note(" finished");
        co_return true;
    }

private:
    void Note(const char* what) {
        if (sLog) sLog->push_back(mName + what);
    }
    std::string mName;
};

} // namespace Testing
