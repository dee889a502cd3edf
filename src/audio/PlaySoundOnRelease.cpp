// The release click of buttons.
#include "audio/PlaySoundOnRelease.h"
#include "audio/AudioIds.h"

void PlaySoundOnRelease::OnPointerDown(Engine::PointerEventData& /*e*/) {}

void PlaySoundOnRelease::OnPointerUp(Engine::PointerEventData& /*e*/) {
    Plonkett::AudioIds::Play2D(Plonkett::AudioIds::ButtonClick);
}
