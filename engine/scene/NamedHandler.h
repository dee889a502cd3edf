// ENGINE_HANDLER(Method): registers a public member function as the named handler of the same name, so
// that animation events and scene bindings reach it and the name cannot drift from the method. Use it
// in a component's constructor. The method takes nothing, the MessageArg, or a text, float or integer
// (converted from the argument the caller passed).
#pragma once
#include "engine/scene/Message.h"
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Detail {

template <typename S, typename C> void CallHandler(S* self, void (C::*method)(), const MessageArg&) {
    (self->*method)();
}
template <typename S, typename C>
void CallHandler(S* self, void (C::*method)(const MessageArg&), const MessageArg& arg) {
    (self->*method)(arg);
}
template <typename S, typename C>
void CallHandler(S* self, void (C::*method)(const std::string&), const MessageArg& arg) {
    (self->*method)(arg.text());
}
template <typename S, typename C>
void CallHandler(S* self, void (C::*method)(std::string_view), const MessageArg& arg) {
    (self->*method)(arg.text());
}
template <typename S, typename C> void CallHandler(S* self, void (C::*method)(float), const MessageArg& arg) {
    (self->*method)(arg.number());
}
template <typename S, typename C> void CallHandler(S* self, void (C::*method)(int), const MessageArg& arg) {
    (self->*method)(arg.integer());
}

} // namespace Engine::Detail

#define ENGINE_HANDLER(Method)                                                                               \
    RegisterHandler(#Method, [this](const ::Engine::MessageArg& engineHandlerArg) {                          \
        ::Engine::Detail::CallHandler(this, &std::remove_cvref_t<decltype(*this)>::Method,                   \
                                      engineHandlerArg);                                                     \
    })
