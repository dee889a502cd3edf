// The flag an object leaves behind when it goes, held by the object and by every Ref to it and freed
// with the last holder. Objects and references belong to the main thread, so the holders are counted
// with a plain integer: a shared_ptr made each copy and drop of a Ref a locked instruction.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class LifeHandle {
public:
    LifeHandle() = default;
    LifeHandle(std::nullptr_t) {}
    LifeHandle(const LifeHandle& other) : mToken(other.mToken) {
        if (mToken) ++mToken->holders;
    }
    LifeHandle(LifeHandle&& other) noexcept : mToken(std::exchange(other.mToken, nullptr)) {}
    LifeHandle& operator=(const LifeHandle& other) {
        // Taking the token already held changes nothing, also when it is this handle's own.
        if (other.mToken == mToken) return *this;
        if (other.mToken) ++other.mToken->holders;
        Drop();
        mToken = other.mToken;
        return *this;
    }
    LifeHandle& operator=(LifeHandle&& other) noexcept {
        if (&other == this) return *this;
        Drop();
        mToken = std::exchange(other.mToken, nullptr);
        return *this;
    }
    ~LifeHandle() { Drop(); }

    /// A fresh token, alive, with this handle its only holder.
    static LifeHandle New() {
        LifeHandle h;
        h.mToken = new Token;
        return h;
    }
    /// Holds a token and its object has not gone.
    bool alive() const { return mToken && mToken->alive; }
    /// Marks the object gone for every holder.
    void Expire() {
        if (mToken) mToken->alive = false;
    }
    explicit operator bool() const { return mToken != nullptr; }
    /// Handles holding this token, this one included; 0 without one.
    uint32_t holders() const { return mToken ? mToken->holders : 0; }

private:
    struct Token {
        uint32_t holders = 1;
        bool alive = true;
    };
    void Drop() {
        if (mToken && --mToken->holders == 0) delete mToken;
        mToken = nullptr;
    }
    Token* mToken = nullptr;
};

} // namespace Engine
